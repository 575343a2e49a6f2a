/*
 * Looks up interface texts and capitalises titles stored as UTF-8. Capitals are made byte by byte
 * without the system locale, and the result has exactly as many bytes as the input.
 */
#include "game/battle/battle_text.hpp"

#include "game/ui/localization_manager.hpp"

namespace game {

std::string localized(const std::string& key) {
    const LocalizationManager* texts = LocalizationManager::instance;
    return texts != nullptr ? texts->GetLocalizedValue(key) : key;
}

std::string upper_case(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c >= 'a' && c <= 'z') {
            out.push_back(static_cast<char>(c - 'a' + 'A'));
        } else if (c == 0xC3 && i + 1 < utf8.size()) {
            // Latin-1 letters à..þ sit 0x20 above À..Þ in the second byte; ÷ has no capital.
            auto next = static_cast<unsigned char>(utf8[i + 1]);
            // For example ñ, C3 B1, becomes C3 91, which is Ñ. ÿ, C3 BF, lies past the range and
            // stays.
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next = static_cast<unsigned char>(next - 0x20);
            out.push_back(static_cast<char>(c));
            out.push_back(static_cast<char>(next));
            ++i;
        } else {
            // Every other byte is copied as it is, including a C3 cut off at the end of the text.
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace game
