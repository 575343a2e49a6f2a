# camera and other render data with their own sources
