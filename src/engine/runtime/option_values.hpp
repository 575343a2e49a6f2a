#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

/// The values of the options a game registered, kept by option name ("--colour" -> "red"; a flag
/// keeps an empty value). The engine carries them from the command line to the game unread.
class OptionValues {
public:
    /// The value given for `name`, or null when the option was not given.
    const std::string* find(std::string_view name) const {
        auto at = m_values.find(name);
        return at == m_values.end() ? nullptr : &at->second;
    }
    bool has(std::string_view name) const { return find(name) != nullptr; }
    void set(std::string_view name, std::string value) { m_values.insert_or_assign(std::string(name), std::move(value)); }
    void erase(std::string_view name) {
        if (auto at = m_values.find(name); at != m_values.end()) m_values.erase(at);
    }

private:
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace engine
