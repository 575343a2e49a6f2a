# The SDL window backend: added to the gravity-duel executable.
