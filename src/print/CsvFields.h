#pragma once

// Reading comma-separated text field by field, for the report files' reader and the
// report engine's data source, which keep the fields in different forms.

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora {

// A field in double quotes has doubled quotes inside and is followed by whatever stray
// text comes before the next comma or line end; a line ends with CR LF, a bare CR or LF,
// or the end of the text. field(bytes, inText) is called for every field in order: inText
// when bytes lie in text itself (a field without quotes), false when they lie in a buffer
// the next field reuses. endRow() is called after each line's last field. A comma at the
// very end of the text is followed by an empty last field.
template <typename FieldFn, typename RowFn> void ForEachCsvField(std::string_view text, FieldFn&& field, RowFn&& endRow)
{
    std::string quoted;
    const std::size_t n = text.size();
    const char* const data = text.data();
    auto fieldEnd = [&](std::size_t i) {
        while (i < n && data[i] != ',' && data[i] != '\r' && data[i] != '\n')
            ++i;
        return i;
    };
    std::size_t i = 0;
    while (i < n) {
        for (;;) {
            if (data[i] == '"') {
                quoted.clear();
                ++i;
                while (i < n) {
                    if (data[i] == '"') {
                        if (i + 1 < n && data[i + 1] == '"') {
                            quoted.push_back('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    quoted.push_back(data[i++]);
                }
                const std::size_t end = fieldEnd(i);
                quoted.append(data + i, end - i);
                i = end;
                field(std::string_view(quoted), false);
            } else {
                const std::size_t end = fieldEnd(i);
                field(text.substr(i, end - i), true);
                i = end;
            }
            if (i < n && data[i] == ',') {
                ++i;
                if (i < n)
                    continue;
                field(std::string_view(), true); // a last field, empty, at the very end of the text
            }
            break;
        }
        if (i < n && data[i] == '\r')
            ++i;
        if (i < n && data[i] == '\n')
            ++i;
        endRow();
    }
}

} // namespace lumora
