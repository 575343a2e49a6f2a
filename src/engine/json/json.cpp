#include "engine/json/json.hpp"

#include <cstdint>
#include <unordered_map>

namespace engine {

namespace {

// The same JSON with 64-bit floats: only for text whose numbers overflow a 32-bit float.
using WideJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                      std::uint64_t, double>;

// Builds the value while the parser reads: objects take their members at the end, looking
// repeats up in an index instead of the linear search of an ordered object (which made large
// files quadratic), and the depth is refused at the first bracket past the limit.
template <class Source>
class Builder final : public nlohmann::json_sax<Source> {
public:
    using Base = nlohmann::json_sax<Source>;

    Json root;
    std::string error;
    bool overflow = false;

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(typename Base::number_integer_t value) override { return add(value); }
    bool number_unsigned(typename Base::number_unsigned_t value) override { return add(value); }
    bool number_float(typename Base::number_float_t value, const typename Base::string_t&) override {
        return add(static_cast<float>(value));
    }
    bool string(typename Base::string_t& value) override { return add(std::move(value)); }
    bool binary(typename Base::binary_t&) override { return add(nullptr); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(typename Base::string_t& name) override {
        m_key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& problem) override {
        overflow = problem.id == 406;
        error = problem.what();
        return false;
    }

private:
    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // objects: member name -> position
    };

    Json* place(Json value) {
        if (m_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Open& parent = m_open.back();
        if (parent.value->is_array()) {
            parent.value->template get_ref<Json::array_t&>().push_back(std::move(value));
            return &parent.value->template get_ref<Json::array_t&>().back();
        }
        auto& members = static_cast<Json::object_t::Container&>(parent.value->template get_ref<Json::object_t&>());
        auto [at, fresh] = parent.index.try_emplace(m_key, members.size());
        if (!fresh) {
            members[at->second].second = std::move(value);
            return &members[at->second].second;
        }
        members.emplace_back(std::move(m_key), std::move(value));
        return &members.back().second;
    }
    bool add(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        if (m_open.size() >= static_cast<std::size_t>(max_json_depth)) {
            error = "nested more than " + std::to_string(max_json_depth) + " levels deep";
            return false;
        }
        m_open.push_back(Open{place(std::move(container)), {}});
        return true;
    }
    bool close() {
        m_open.pop_back();
        return true;
    }

    std::vector<Open> m_open;
    std::string m_key;
};

template <class Source>
Builder<Source> build(std::string_view text) {
    Builder<Source> builder;
    Source::sax_parse(text.begin(), text.end(), &builder);
    return builder;
}

}  // namespace

Result<Json> parse_json(std::string_view text) {
    Builder<Json> exact = build<Json>(text);
    if (exact.error.empty()) return std::move(exact.root);
    if (!exact.overflow) return failure(exact.error);
    // A number beyond the 32-bit range (a hand-edited file): read it as infinity. The exact
    // parse above stays the normal path: going through 64 bits rounds a few floats twice.
    Builder<WideJson> wide = build<WideJson>(text);
    if (wide.error.empty()) return std::move(wide.root);
    return failure(wide.error);
}

std::string to_compact_text(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) (text.empty() ? text : text += "; ") += line;
    return text;
}

void MemberProblems::add(std::string_view key, const Json& value, std::string_view expected) {
    std::string shown = to_compact_text(value);
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    lines.push_back("\"" + prefix + std::string(key) + "\" is " + shown + ", expected " + std::string(expected));
}

}  // namespace engine
