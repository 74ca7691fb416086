#include "cli/JsonText.h"

#include <unordered_set>
#include <utility>
#include <vector>

namespace lumora::cli {

namespace {

using TMembers = TJson::object_t::Container;

// Builds the tree as the library's own builder does, but appends each member of an object
// at its end (the library's ordered object looks for the key first, so a large object
// takes time with the square of its size) and keeps the keys of each open object in a
// hash set to find one given twice.
class TTreeBuilder final : public nlohmann::json_sax<TJson> {
public:
    explicit TTreeBuilder(TJson& root) : m_root(root) {}

    bool null() override { return put(nullptr); }
    bool boolean(bool v) override { return put(v); }
    bool number_integer(number_integer_t v) override { return put(v); }
    bool number_unsigned(number_unsigned_t v) override { return put(v); }
    bool number_float(number_float_t v, const string_t&) override { return put(v); }
    bool string(string_t& v) override { return put(std::move(v)); }
    bool binary(binary_t& v) override { return put(TJson::binary(std::move(v))); }

    bool start_object(std::size_t) override { return open(TJson::object()); }
    bool start_array(std::size_t) override { return open(TJson::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& k) override
    {
        TFrame& frame = m_open.back();
        if (!frame.keys.insert(k).second)
            throw EShowJsonError(place() + ": key \"" + k + "\" is given twice");
        frame.key = k;
        auto& members = static_cast<TMembers&>(frame.value->get_ref<TJson::object_t&>());
        members.emplace_back(std::move(k), nullptr);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override
    {
        // The library's own exception (with its text that says where), as TJson::parse raises
        // it: a syntax error, or a number too large for any number type.
        if (const auto* syntax = dynamic_cast<const nlohmann::detail::parse_error*>(&e))
            throw *syntax;
        if (const auto* range = dynamic_cast<const nlohmann::detail::out_of_range*>(&e))
            throw *range;
        throw EShowJsonError(e.what());
    }

private:
    struct TFrame {
        TJson* value = nullptr;
        std::unordered_set<std::string> keys; // an object's keys so far
        std::string key;                      // the member being read
        std::size_t elements = 0;             // an array's elements so far
    };

    // Where the next value goes: the root, the member just named, or the array's end.
    TJson* slot()
    {
        if (m_open.empty())
            return &m_root;
        TFrame& frame = m_open.back();
        if (frame.value->is_object())
            return &static_cast<TMembers&>(frame.value->get_ref<TJson::object_t&>()).back().second;
        ++frame.elements;
        auto& elements = frame.value->get_ref<TJson::array_t&>();
        elements.emplace_back(nullptr);
        return &elements.back();
    }

    template <typename T> bool put(T&& v)
    {
        *slot() = TJson(std::forward<T>(v));
        return true;
    }

    bool open(TJson container)
    {
        TJson* target = slot();
        if (m_open.size() >= static_cast<std::size_t>(kMaxJsonDepth))
            throw EShowJsonError("values nested more than " + std::to_string(kMaxJsonDepth) + " levels deep");
        *target = std::move(container);
        m_open.push_back({target, {}, {}, 0});
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        return true;
    }

    // The open object or array as a path from the top: "cues.list[2]", "top level".
    std::string place() const
    {
        std::string path;
        for (std::size_t i = 0; i + 1 < m_open.size(); ++i) {
            const TFrame& frame = m_open[i];
            if (frame.value->is_object())
                path += (path.empty() ? "" : ".") + frame.key;
            else
                path += "[" + std::to_string(frame.elements - 1) + "]";
        }
        return path.empty() ? std::string("top level") : path;
    }

    TJson& m_root;
    std::vector<TFrame> m_open;
};

} // namespace

TJson ParseJsonText(const std::string& text)
{
    TJson root;
    TTreeBuilder builder(root);
    TJson::sax_parse(text, &builder);
    return root;
}

} // namespace lumora::cli
