/*
 * Converts a show between its in-memory records and a JSON document, and renders that JSON as
 * indented text. Each record kind's fields are listed once, in a generic lambda that is run with a
 * writer, a reader or a key lister, so the written keys, the read keys and the accepted key set
 * stay in step. Reading goes through TFields, which first demands exactly the expected keys and
 * then checks each value against its range. Any fault throws EShowJsonError with a message that
 * names the place, such as "cue 3: missing key \"name\"". ShowFromJson checks the header and notes
 * before resetting the show, then reads each list in turn, and FormatJson prints the result.
 */
#include "cli/ShowJson.h"

#include "show/Bytes.h"
#include "show/EditorState.h"
#include "show/ValueHelpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <utility>
#include <vector>

namespace lumora::cli {

namespace {

// Upper bounds for one-byte and two-byte values that are checked by hand rather than through a
// field list: patch levels and profiles, and effect entries.
constexpr std::uint64_t kByteMax = 0xFF;
constexpr std::uint64_t kWordMax = 0xFFFF;

// The patch stores a channel in 12 bits; a parked dimmer keeps the unpack's 0xFFFF.
constexpr std::uint64_t kPatchChannelMax = 0x0FFF;

// Names a record in fault messages as the user counts it: Ordinal("QV type", 2) gives "QV type 2".
std::string Ordinal(const char* what, int number)
{
    return std::string(what) + " " + std::to_string(number);
}

// ---------------------------------------------------------------- model -> JSON

TJson Text(std::string_view bytes)
{
    // Each stored byte is read as the Latin-1 character of the same value, so any byte string has
    // a UTF-8 form that JsonTextToBytes turns back into the same bytes.
    return BytesToJsonText(bytes);
}

// Writes every element of a fixed array as an unsigned JSON number, whatever its stored type, so
// the reader can range-check each one the same way.
template <typename T, std::size_t N> TJson Numbers(const std::array<T, N>& values)
{
    TJson list = TJson::array();
    // The element count is known from the array type, so the JSON array's storage is reserved
    // once.
    list.get_ref<TJson::array_t&>().reserve(N);
    for (const T v : values)
        list.push_back(static_cast<std::uint64_t>(v));
    return list;
}

// ---------------------------------------------------------------- the records' fields

// Each record's fields as its JSON object holds them, in the order they are written and
// read, with the range the reader accepts (a number's type bounds it where none is named).
// One list drives the writer (TJsonWriter), the reader (TJsonReader) and the reader's keys
// (TJsonKeys). A record's own number comes before its fields; what the two directions
// treat apart (a cue's hard channels, an effect's entries, a QV type's attributes, the
// patch) follows them on each side.

constexpr auto kCueFields = [](auto& io, auto& cue) {
    // Number 0 marks an unused record: such a cue would vanish from the saved show.
    io.number("number", cue.number, 1);
    // The third and fourth arguments are the reader's lo and hi, and the writer ignores them. A
    // field given no bounds gets 0 and its type's maximum from TJsonReader::number.
    io.number("type", cue.type, kCuePreset, kCueMultipart);
    io.text("name", cue.name);
    io.number("timeUp", cue.timeUp);
    io.number("timeDown", cue.timeDown);
    io.number("delayUp", cue.delayUp);
    io.number("delayDown", cue.delayDown);
    io.number("link", cue.link);
    io.number("macro", cue.macro);
    // levels is written and read as an array of exactly the std::array's size, so no length is
    // stored beside it.
    io.numbers("levels", cue.levels);
};

// A sub's position (page and sub number) is not a field here: ListToJson and ReadRecord pass it as
// ids.
constexpr auto kSubFields = [](auto& io, auto& sub) {
    io.number("type", sub.SubType, kSubNone, kSubSolo);
    io.text("name", sub.Name);
    io.number("timeUp", sub.TimeUp);
    io.number("timeHold", sub.TimeHold);
    io.number("timeDown", sub.TimeDown);
    io.numbers("levels", sub.Levels);
};

constexpr auto kProfileFields = [](auto& io, auto& profile) {
    io.text("name", profile.name);
    io.numbers("curve", profile.curve);
};

constexpr auto kEffectFields = [](auto& io, auto& effect) {
    io.number("type", effect.EffectType, kEffectForward, kEffectRandom);
    io.text("name", effect.Name);
    io.number("stepCount", effect.StepCount);
    io.number("time", effect.EffectTime);
};

constexpr auto kMacroFields = [](auto& io, auto& macro) {
    // keyCount is checked against kMacroKeys on reading, while keys is always written and read as
    // the whole array, whatever keyCount says.
    io.number("keyCount", macro.KeyCount, 0, kMacroKeys);
    io.numbers("keys", macro.Keys);
};

// A QV type's attributes are not a field here. They sit in parallel arrays beside the names, so
// both directions join them per index through TQvAttribute and TQvConstAttribute.
constexpr auto kQvTypeFields = [](auto& io, auto& type) { io.text("name", type.name); };

// One attribute of a QV type: its name and the three lists' entries at its index.
struct TQvAttribute {
    // References into the type's attrNames, source, width and mastering at one index, so reading
    // into this struct writes straight into the QV type.
    TShortString<8>& name;
    std::uint8_t& source;
    std::uint8_t& width;
    std::uint8_t& mastering;
};
// The writing side's view: the name is held by reference and the three bytes are copied, because
// only reading needs to change them.
struct TQvConstAttribute {
    const TShortString<8>& name;
    std::uint8_t source;
    std::uint8_t width;
    std::uint8_t mastering;
};

// Attribute objects carry no id key, and their place in the attributes array is their index.
constexpr auto kQvAttributeFields = [](auto& io, auto& attribute) {
    io.text("name", attribute.name);
    io.number("source", attribute.source);
    io.number("width", attribute.width);
    io.number("mastering", attribute.mastering);
};

constexpr auto kQvDeviceFields = [](auto& io, auto& device) {
    io.text("name", device.name);
    io.number("type", device.type);
    io.number("address", device.address);
    io.numbers("spare", device.spare);
};

constexpr auto kQvActionFields = [](auto& io, auto& action) {
    io.numbers("times", action.times);
    io.numbers("delays", action.delays);
    io.numbers("positions", action.positions);
    io.number("singleStep", action.singleStep);
    io.number("loops", action.loops);
};

// The JSON keys differ from the member names here (values, widths and times for valueMap, widthMap
// and timeMap), and both directions use the key given.
constexpr auto kQvPositionFields = [](auto& io, auto& position) {
    io.numbers("values", position.valueMap);
    io.numbers("widths", position.widthMap);
    io.numbers("times", position.timeMap);
    io.numbers("slotDevices", position.slotDevices);
    io.numbers("slotMasters", position.slotMasters);
};

// Writes a record's fields into one JSON object.
class TJsonWriter final {
public:
    // The record's own number ("page", "sub", "effect", ...).
    void identity(const char* key, int number) { m_json[key] = number; }

    // Bounds are accepted and dropped so that one field list serves both writer and reader. The
    // value is assigned as it is.
    template <typename T> void number(const char* key, T value, std::uint64_t = 0, std::uint64_t = 0)
    {
        m_json[key] = value;
    }
    // Record text types expose view(), and Text converts those bytes to UTF-8.
    template <typename S> void text(const char* key, const S& value) { m_json[key] = Text(value.view()); }
    template <typename T, std::size_t N> void numbers(const char* key, const std::array<T, N>& values)
    {
        m_json[key] = Numbers(values);
    }
    // For the parts a field list does not cover, such as a cue's hard channels or an effect's
    // entries.
    void add(const char* key, TJson value) { m_json[key] = std::move(value); }

    // Moves the object out, so call it once, after all fields are written.
    TJson take() { return std::move(m_json); }

private:
    TJson m_json = TJson::object();
};

// A record as a JSON object: its own numbers (key and value), then its listed fields.
template <typename Fields, typename Record>
TJson RecordToJson(Fields fields, const Record& record, std::initializer_list<std::pair<const char*, int>> ids)
{
    TJsonWriter writer;
    for (const auto& [key, number] : ids)
        writer.identity(key, number);
    // The same field lambda the reader runs, so every key written here is one the reader expects.
    fields(writer, record);
    return writer.take();
}

// A list of records, each numbered from 1 under idKey; rest(record, object) adds what the
// listed fields do not hold.
template <typename Fields, typename Record, std::size_t N, typename Rest>
TJson ListToJson(Fields fields, const std::array<Record, N>& records, const char* idKey, Rest rest)
{
    TJson list = TJson::array();
    // n counts from 1, so the first record gets id 1 and records[n - 1] is its slot. ReadRecord
    // later insists that the id equals this position.
    for (int n = 1; n <= static_cast<int>(N); ++n) {
        TJson j = RecordToJson(fields, records[n - 1], {{idKey, n}});
        // rest sees the finished object and may add keys. The reader must list those same keys as
        // its rest keys, for example "entries" for effects.
        rest(records[n - 1], j);
        list.push_back(std::move(j));
    }
    return list;
}

template <typename Fields, typename Record, std::size_t N>
TJson ListToJson(Fields fields, const std::array<Record, N>& records, const char* idKey)
{
    // With nothing to add, the rest is an empty lambda.
    return ListToJson(fields, records, idKey, [](const Record&, TJson&) {});
}

TJson CuesToJson(const TCueList& cues)
{
    TJson list = TJson::array();
    // Only the used cues are written, clamped to kMaxCues, which is the most CuesFromJson accepts
    // back.
    const int count = std::min<int>(cues.count, kMaxCues);
    for (int k = 1; k <= count; ++k) {
        const TCueRecord& cue = cues.cue(k);
        TJson hard = TJson::array();
        // Hard channels are listed in ascending order, which is the order CueFromJson requires.
        // For example, hard channels 2 and 7 give [2, 7].
        for (int channel = 1; channel <= kChannels; ++channel)
            if (TCueList::IsHard(cue, channel))
                hard.push_back(channel);
        TJsonWriter writer;
        // No id is passed: a cue is identified by its own number field, and its position in the
        // list is not written.
        kCueFields(writer, cue);
        writer.add("hard", std::move(hard));
        list.push_back(writer.take());
    }
    TJson j = TJson::object();
    j["cueOnlyMode"] = cues.cueOnlyMode;
    j["current"] = cues.current;
    j["list"] = std::move(list);
    return j;
}

TJson SubsToJson(const TSubPages& subs)
{
    TJson list = TJson::array();
    for (int page = 1; page <= kSubPages; ++page)
        for (int number = 1; number <= kSubsPerPage; ++number) {
            // Subs form one flat list, page by page. SubsFromJson finds sub (page, number) at
            // index (page - 1) * kSubsPerPage + number - 1, so page 2 sub 1 follows page 1's last
            // sub.
            list.push_back(RecordToJson(kSubFields, subs[page - 1][number - 1], {{"page", page}, {"sub", number}}));
        }
    return list;
}

TJson PatchesToJson(const TPatches& patches)
{
    TJson pages = TJson::array();
    // Every patch page is written. Pages carry no id, only their place in the outer array.
    for (const TPatch& patch : patches) {
        TJson page = TJson::array();
        // Entries are written key by key rather than through a field list, because the reader
        // treats a parked dimmer's channel apart from the others.
        for (int d = 1; d <= kDimmers; ++d) {
            const TPatchEntry& entry = patch.dimmer(d);
            TJson j = TJson::object();
            j["dimmer"] = d;
            j["channel"] = entry.Channel;
            j["level"] = entry.Level;
            j["profile"] = entry.Profile;
            j["park"] = entry.Park;
            j["nondim"] = entry.Nondim;
            page.push_back(std::move(j));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

TJson EffectsToJson(const TEffects& effects)
{
    return ListToJson(kEffectFields, effects, "effect", [](const TEffect& effect, TJson& j) {
        TJson entries = TJson::array();
        for (const TEffectEntry& e : effect.Entries)
            entries.push_back(TJson::array({e.EntryStep, e.EntryChannel, e.EntryLevel}));
        j["entries"] = std::move(entries);
    });
}

TJson QuorvelToJson(const TQuorvel& qv)
{
    TJson j = TJson::object();
    // A type's attributes are gathered from the parallel arrays into one object per index and
    // added under "attributes", the rest key that QvTypeFromJson reads.
    j["types"] = ListToJson(kQvTypeFields, qv.types, "type", [](const TQVType& type, TJson& t) {
        TJson attributes = TJson::array();
        for (int a = 0; a < kQvAttributes; ++a) {
            const TQvConstAttribute attribute{type.attrNames[a], type.source[a], type.width[a], type.mastering[a]};
            attributes.push_back(RecordToJson(kQvAttributeFields, attribute, {}));
        }
        t["attributes"] = std::move(attributes);
    });
    j["devices"] = ListToJson(kQvDeviceFields, qv.devices, "device");
    j["actions"] = ListToJson(kQvActionFields, qv.actions, "action");
    j["positions"] = ListToJson(kQvPositionFields, qv.positions, "position");
    return j;
}

// ---------------------------------------------------------------- JSON -> model

// One JSON object that must hold exactly the given keys. Every fault is reported as
// "<where>: <what>", where names the object as the user knows it ("cue 3").
class TFields final {
public:
    // Checks in a fixed order (object first, then each required key, then any extra key) and
    // throws on the first fault. json is held by reference, so it must outlive this object and its
    // copies.
    TFields(const TJson& json, std::string where, const std::vector<const char*>& keys)
        : m_json(json), m_where(std::move(where))
    {
        if (!json.is_object())
            fail("must be an object");
        for (const char* key : keys)
            if (!json.contains(key))
                fail(std::string("missing key \"") + key + "\"");
        // Every key present must be one of keys. Together with the check above, this means the
        // object holds exactly those keys, no more and no fewer.
        for (const auto& item : json.items())
            if (std::none_of(keys.begin(), keys.end(), [&](const char* key) { return item.key() == key; }))
                fail("unknown key \"" + item.key() + "\"");
    }

    const std::string& where() const { return m_where; }

    [[noreturn]] void fail(const std::string& what) const { throw EShowJsonError(m_where + ": " + what); }

    // Only keys named to the constructor are asked for, and those were proven present, so value()
    // finds them.
    const TJson& at(const char* key) const { return m_json.find(key).value(); }

    std::uint64_t number(const char* key, std::uint64_t lo, std::uint64_t hi) const
    {
        return checked(at(key), key, lo, hi);
    }

    bool flag(const char* key) const
    {
        const TJson& v = at(key);
        // Only JSON true and false are accepted; 0 and 1 are rejected.
        if (!v.is_boolean())
            fail(std::string(key) + " must be true or false");
        return v.get<bool>();
    }

    // A name or the notes: at most maxChars characters of U+0000..U+00FF.
    std::string text(const char* key, std::size_t maxChars) const
    {
        const TJson& v = at(key);
        if (!v.is_string())
            fail(std::string(key) + " must be text");
        std::string bytes;
        // Decoding first and then counting bytes means a character such as é counts once against
        // maxChars, though it takes two bytes in the JSON text.
        if (!JsonTextToBytes(v.get_ref<const std::string&>(), bytes))
            fail(std::string(key) + " may hold only the characters U+0000..U+00FF");
        if (bytes.size() > maxChars)
            fail(std::string(key) + " must be at most " + std::to_string(maxChars) + " characters");
        return bytes;
    }

    // An array of exactly `count` elements.
    const TJson& list(const char* key, std::size_t count, const char* ofWhat = "values") const
    {
        const TJson& v = at(key);
        // The size must match exactly: a short or long array is rejected rather than padded or
        // cut.
        if (!v.is_array() || v.size() != count)
            fail(std::string(key) + " must be an array of " + std::to_string(count) + " " + ofWhat);
        return v;
    }

    template <typename T, std::size_t N>
    void numbers(const char* key, std::array<T, N>& out, std::uint64_t hi = std::numeric_limits<T>::max()) const
    {
        // Each element is checked on its own and named with its index, such as "levels[3]", so a
        // fault points at the exact value.
        const TJson& v = list(key, N);
        for (std::size_t i = 0; i < N; ++i)
            out[i] = static_cast<T>(checked(v[i], std::string(key) + "[" + std::to_string(i) + "]", 0, hi));
    }

    // The object's own number ("page", "sub", "effect", ...) must say where it stands.
    void identity(const char* key, int expected) const
    {
        const TJson& v = at(key);
        // Requires an integer equal to expected, so 2 matches while 2.0 and "2" do not.
        if (!v.is_number_integer() || v != expected)
            fail(std::string(key) + " must be " + std::to_string(expected));
    }

    // Accepts only integer JSON numbers in lo..hi. Signed and unsigned values are read through
    // their own types, so a negative number never wraps into range: with lo 1 and hi 10, the
    // values -1 and 0 fail and 1 passes.
    std::uint64_t checked(const TJson& v, const std::string& name, std::uint64_t lo, std::uint64_t hi) const
    {
        const std::string range = std::to_string(lo) + ".." + std::to_string(hi);
        if (!v.is_number_integer())
            fail(name + " must be a whole number " + range);
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u >= lo && u <= hi)
                return u;
        } else {
            const auto s = v.get<std::int64_t>();
            if (s >= 0 && static_cast<std::uint64_t>(s) >= lo && static_cast<std::uint64_t>(s) <= hi)
                return static_cast<std::uint64_t>(s);
        }
        // Reached when the number is out of range. fail throws, so this path returns nothing.
        fail(name + " must be " + range);
    }

private:
    // Refers to the caller's JSON, so a copy of a TFields, such as the one ReadRecord returns,
    // refers to the same value.
    const TJson& m_json;
    std::string m_where;
};

// Reads a record's listed fields out of its checked object.
class TJsonReader final {
public:
    explicit TJsonReader(const TFields& fields) : m_fields(fields) {}

    // lo and hi default to 0 and T's maximum, so a field with no bounds accepts any value its type
    // can hold, and the narrowing cast below keeps every bit.
    template <typename T>
    void number(const char* key, T& value, std::uint64_t lo = 0, std::uint64_t hi = std::numeric_limits<T>::max()) const
    {
        value = static_cast<T>(m_fields.number(key, lo, hi));
    }
    // A text field may hold at most its type's kCapacity characters.
    template <typename S> void text(const char* key, S& value) const { value = m_fields.text(key, S::kCapacity); }
    template <typename T, std::size_t N> void numbers(const char* key, std::array<T, N>& values) const
    {
        // Each element is bounded only by T's maximum.
        m_fields.numbers(key, values);
    }

private:
    const TFields& m_fields;
};

// Lists the keys of a record's fields.
class TJsonKeys final {
public:
    // Takes any argument list, so it matches every call the field lambdas make, whether in the
    // writer's shape or the reader's.
    template <typename... Rest> void number(const char* key, Rest&&...) { keys.push_back(key); }
    template <typename... Rest> void text(const char* key, Rest&&...) { keys.push_back(key); }
    template <typename... Rest> void numbers(const char* key, Rest&&...) { keys.push_back(key); }

    std::vector<const char*> keys;
};

// Reads a record's listed fields from its object, which must hold exactly the record's own
// numbers (ids, each as the record stands in its list), those fields and the rest; the
// caller reads the rest from the object returned.
template <typename Fields, typename Record>
TFields ReadRecord(const TJson& json, std::string where, Fields fields, Record& record,
                   std::initializer_list<std::pair<const char*, int>> ids, std::initializer_list<const char*> rest = {})
{
    // The key list is built once per Fields and Record pair, on the first call, and reused after
    // that. Callers with the same pair must therefore pass the same id keys and rest keys, while
    // the id numbers may differ.
    static const std::vector<const char*> keys = [&] {
        TJsonKeys lister;
        for (const auto& id : ids)
            lister.keys.push_back(id.first);
        fields(lister, record); // names the keys only; the record is not read
        lister.keys.insert(lister.keys.end(), rest);
        return std::move(lister.keys);
    }();
    // The key check runs before any field is read, so a missing or extra key is reported ahead of
    // a bad value.
    TFields object(json, std::move(where), keys);
    // Each id must equal the record's place: the third effect, for example, must say "effect": 3.
    for (const auto& [key, number] : ids)
        object.identity(key, number);
    const TJsonReader reader(object);
    // Fields are read in list order and the first bad one throws, which leaves the record partly
    // filled.
    fields(reader, record);
    // The checked object is returned so the caller can read the rest keys with the same place
    // named in faults.
    return object;
}

// One record of each list, read as it stands at its place in the list.
void CueFromJson(const TJson& json, int k, TCueRecord& cue);
void SubFromJson(const TJson& json, int page, int number, TSub& sub);
void PatchEntryFromJson(const TJson& json, int p, int d, TPatchEntry& entry);
void ProfileFromJson(const TJson& json, int n, TProfile& profile);
void EffectFromJson(const TJson& json, int n, TEffect& effect);
void MacroFromJson(const TJson& json, int n, TMacro& macro);

void CuesFromJson(const TJson& json, TCueList& cues)
{
    // The list is checked as an array within kMaxCues before the cue list is cleared, so these
    // faults leave the cues untouched.
    const TFields f(json, "cues", {"cueOnlyMode", "current", "list"});
    const TJson& list = f.at("list");
    if (!list.is_array())
        f.fail("list must be an array of cues");
    if (list.size() > static_cast<std::size_t>(kMaxCues))
        f.fail("list must hold at most " + std::to_string(kMaxCues) + " cues");

    // Cleared before reading, so a fault in a later cue leaves the earlier cues in place.
    cues.Clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        CueFromJson(list[i], k, cues.cue(k));
        // count is raised only after a cue reads without fault, so a thrown cue is not counted.
        cues.count = static_cast<std::uint16_t>(k);
    }
    cues.cueOnlyMode = f.flag("cueOnlyMode");
    // Read after the list because its upper bound is the cue count: with 3 cues, current may be
    // 0..3.
    cues.current = static_cast<std::uint16_t>(f.number("current", 0, cues.count));
}

void CueFromJson(const TJson& json, int k, TCueRecord& cue)
{
    // Starts from an empty cue, so members outside the field list hold their empty values rather
    // than old data.
    cue = TCueList::MakeEmptyCue();
    const TFields c = ReadRecord(json, Ordinal("cue", k), kCueFields, cue, {}, {"hard"});

    const TJson& hard = c.at("hard");
    if (!hard.is_array())
        c.fail("hard must be an array of channel numbers");
    // The mask is cleared before the listed channels are set, so an empty hard array leaves no
    // channel hard.
    cue.hardMask.fill(0);
    std::uint64_t previous = 0;
    for (std::size_t h = 0; h < hard.size(); ++h) {
        const std::string name = "hard[" + std::to_string(h) + "]";
        const std::uint64_t channel = c.checked(hard[h], name, 1, kChannels);
        // previous starts at 0 and lo is 1, so the first channel passes this test. Strict
        // ascending order also rejects duplicates: [3, 3] fails at hard[1] with "must be above 3".
        if (channel <= previous)
            c.fail(name + " must be above " + std::to_string(previous) + " (channels in ascending order)");
        TCueList::SetHard(cue, static_cast<int>(channel), true);
        previous = channel;
    }
}

void SubsFromJson(const TJson& json, TSubPages& subs)
{
    // All subs of all pages must be present, in one flat array.
    if (!json.is_array() || json.size() != static_cast<std::size_t>(kSubPages * kSubsPerPage))
        throw EShowJsonError("subs: must be an array of " + std::to_string(kSubPages * kSubsPerPage) + " subs");
    for (int page = 1; page <= kSubPages; ++page)
        for (int number = 1; number <= kSubsPerPage; ++number)
            SubFromJson(json[static_cast<std::size_t>((page - 1) * kSubsPerPage + number - 1)], page, number,
                        subs[page - 1][number - 1]);
}

void SubFromJson(const TJson& json, int page, int number, TSub& sub)
{
    // The place names both coordinates, such as "page 2 sub 5", and both must also match as ids.
    ReadRecord(json, "page " + std::to_string(page) + " sub " + std::to_string(number), kSubFields, sub,
               {{"page", page}, {"sub", number}});
}

void PatchesFromJson(const TJson& json, TPatches& patches)
{
    if (!json.is_array() || json.size() != static_cast<std::size_t>(kPatchPages))
        throw EShowJsonError("patches: must be an array of " + std::to_string(kPatchPages) + " pages");
    for (int p = 1; p <= kPatchPages; ++p) {
        const TJson& page = json[static_cast<std::size_t>(p - 1)];
        // Both levels are checked for exact size before their entries are read, so the indexing
        // below stays within the arrays.
        if (!page.is_array() || page.size() != static_cast<std::size_t>(kDimmers))
            throw EShowJsonError("patch page " + std::to_string(p) + ": must be an array of " +
                                 std::to_string(kDimmers) + " dimmers");
        for (int d = 1; d <= kDimmers; ++d)
            PatchEntryFromJson(page[static_cast<std::size_t>(d - 1)], p, d, patches[p - 1].dimmer(d));
    }
}

void PatchEntryFromJson(const TJson& json, int p, int d, TPatchEntry& entry)
{
    const TFields e(json, "patch page " + std::to_string(p) + " dimmer " + std::to_string(d),
                    {"dimmer", "channel", "level", "profile", "park", "nondim"});
    e.identity("dimmer", d);
    // park is read before the channel because the channel's allowed values depend on it.
    entry.Park = e.flag("park");
    entry.Nondim = e.flag("nondim");
    // A parked dimmer stores no channel; the unpack leaves 0xFFFF in its place.
    const TJson& channel = e.at("channel");
    // There are three cases. A parked dimmer with kParkedChannel keeps it. A parked dimmer with
    // any other value outside 0..kPatchChannelMax fails, and the message names both choices.
    // Otherwise, parked or not, the channel must be 0..kPatchChannelMax, so an unparked dimmer
    // cannot carry kParkedChannel.
    if (entry.Park && channel.is_number_integer() && channel == kParkedChannel)
        entry.Channel = kParkedChannel;
    else if (entry.Park && !(channel.is_number_integer() && channel >= 0 && channel <= kPatchChannelMax))
        e.fail("channel must be 0.." + std::to_string(kPatchChannelMax) + " or " + std::to_string(kParkedChannel));
    else
        entry.Channel = static_cast<std::uint16_t>(e.checked(channel, "channel", 0, kPatchChannelMax));
    // Level and profile are one byte each, 0..255.
    entry.Level = static_cast<std::uint8_t>(e.number("level", 0, kByteMax));
    entry.Profile = static_cast<std::uint8_t>(e.number("profile", 0, kByteMax));
}

// Each record of a list from its array (of the list's size), read as it stands at its place.
template <typename Record, std::size_t N>
void ListFromJson(const TJson& array, std::array<Record, N>& records, void (*read)(const TJson&, int, Record&))
{
    // The array must already hold N elements, because this loop indexes it without checking its
    // size.
    for (int n = 1; n <= static_cast<int>(N); ++n)
        read(array[static_cast<std::size_t>(n - 1)], n, records[n - 1]);
}

// A list that stands alone under its own key in the show ("profiles"): an array of all its records.
template <typename Record, std::size_t N>
void ShowListFromJson(const TJson& json, const char* what, std::array<Record, N>& records,
                      void (*read)(const TJson&, int, Record&))
{
    // The size is checked here, which gives ListFromJson the count it needs.
    if (!json.is_array() || json.size() != N)
        throw EShowJsonError(std::string(what) + ": must be an array of " + std::to_string(N) + " " + what);
    ListFromJson(json, records, read);
}

void ProfileFromJson(const TJson& json, int n, TProfile& profile)
{
    ReadRecord(json, Ordinal("profile", n), kProfileFields, profile, {{"profile", n}});
}

void EffectFromJson(const TJson& json, int n, TEffect& effect)
{
    // entries is a rest key, read below from the returned object.
    const TFields f = ReadRecord(json, Ordinal("effect", n), kEffectFields, effect, {{"effect", n}}, {"entries"});
    // entries must hold exactly kEffectEntries triples, and every entry is rewritten, including
    // unused ones.
    const TJson& entries = f.list("entries", kEffectEntries, "[step, channel, level] entries");
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const std::string name = "entries[" + std::to_string(k) + "]";
        const TJson& e = entries[k];
        // Each triple is read by position: the step and the level are bytes, and the channel is
        // two bytes.
        if (!e.is_array() || e.size() != 3)
            f.fail(name + " must be an array [step, channel, level]");
        TEffectEntry& entry = effect.Entries[k];
        entry.EntryStep = static_cast<std::uint8_t>(f.checked(e[0], name + "[0]", 0, kByteMax));
        entry.EntryChannel = static_cast<std::uint16_t>(f.checked(e[1], name + "[1]", 0, kWordMax));
        entry.EntryLevel = static_cast<std::uint8_t>(f.checked(e[2], name + "[2]", 0, kByteMax));
    }
}

void MacroFromJson(const TJson& json, int n, TMacro& macro)
{
    ReadRecord(json, Ordinal("macro", n), kMacroFields, macro, {{"macro", n}});
}

void QvTypeFromJson(const TJson& json, int n, TQVType& type)
{
    const TFields t = ReadRecord(json, Ordinal("QV type", n), kQvTypeFields, type, {{"type", n}}, {"attributes"});
    const TJson& attributes = t.list("attributes", kQvAttributes, "attributes");
    for (int a = 0; a < kQvAttributes; ++a) {
        // Binds references into the type's parallel arrays at index a, so ReadRecord fills all
        // four in place.
        TQvAttribute attribute{type.attrNames[a], type.source[a], type.width[a], type.mastering[a]};
        // Faults name the type and the attribute counted from 1, such as "QV type 2 attribute 1".
        ReadRecord(attributes[static_cast<std::size_t>(a)], t.where() + " attribute " + std::to_string(a + 1),
                   kQvAttributeFields, attribute, {});
    }
}

void QvDeviceFromJson(const TJson& json, int n, TQVDevice& device)
{
    ReadRecord(json, Ordinal("QV device", n), kQvDeviceFields, device, {{"device", n}});
}

void QvActionFromJson(const TJson& json, int n, TQVAction& action)
{
    ReadRecord(json, Ordinal("QV action", n), kQvActionFields, action, {{"action", n}});
}

void QvPositionFromJson(const TJson& json, int n, TQVPosition& position)
{
    ReadRecord(json, Ordinal("QV position", n), kQvPositionFields, position, {{"position", n}});
}

void QuorvelFromJson(const TJson& json, TQuorvel& qv)
{
    const TFields f(json, "quorvel", {"types", "devices", "actions", "positions"});
    // f.list checks each list's length, which ListFromJson relies on.
    ListFromJson(f.list("types", kQvTypes, "types"), qv.types, QvTypeFromJson);
    ListFromJson(f.list("devices", kQvDevices, "devices"), qv.devices, QvDeviceFromJson);
    ListFromJson(f.list("actions", kQvActions, "actions"), qv.actions, QvActionFromJson);
    ListFromJson(f.list("positions", kQvPositions, "positions"), qv.positions, QvPositionFromJson);
}

// ---------------------------------------------------------------- text form

bool IsPlain(const TJson& v)
{
    // Plain means neither an array nor an object: numbers, strings, booleans and null.
    return !v.is_structured();
}

bool HoldsOnlyPlainValues(const TJson& v)
{
    return std::all_of(v.begin(), v.end(), [](const TJson& item) { return IsPlain(item); });
}

void AppendPlain(std::string& out, const TJson& v)
{
    // Integers are printed with to_chars, and 24 characters fit any 64-bit value with its sign.
    // Other plain values, such as strings, floats and null, are printed by dump.
    if (v.is_number_unsigned() || v.is_number_integer()) {
        char buffer[24];
        const auto end = v.is_number_unsigned()
                             ? std::to_chars(buffer, buffer + sizeof buffer, v.get<std::uint64_t>()).ptr
                             : std::to_chars(buffer, buffer + sizeof buffer, v.get<std::int64_t>()).ptr;
        out.append(buffer, end);
    } else if (v.is_boolean()) {
        out += v.get<bool>() ? "true" : "false";
    } else {
        out += v.dump();
    }
}

void Append(std::string& out, const TJson& v, int indent)
{
    if (IsPlain(v)) {
        AppendPlain(out, v);
        return;
    }
    const bool object = v.is_object();
    const char open = object ? '{' : '[';
    const char close = object ? '}' : ']';
    // An empty array or object prints as [] or {} with no line break.
    if (v.empty()) {
        out += open;
        out += close;
        return;
    }
    auto key = [&](const std::string& name) {
        out += TJson(name).dump();
        out += ": ";
    };
    // A container of only plain values goes on one line, such as a levels array printed as [0,
    // 128, 255], which keeps long number lists compact.
    if (HoldsOnlyPlainValues(v)) {
        out += open;
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first)
                out += ", ";
            first = false;
            if (object)
                key(it.key());
            AppendPlain(out, *it);
        }
        out += close;
        return;
    }
    out += open;
    out += '\n';
    bool first = true;
    // Otherwise each member goes on its own line, indented two spaces past its parent, and the
    // closing bracket returns to the parent's indent.
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first)
            out += ",\n";
        first = false;
        out.append(static_cast<std::size_t>(indent + 2), ' ');
        if (object)
            key(it.key());
        Append(out, *it, indent + 2);
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += close;
}

} // namespace

// ---------------------------------------------------------------- public

TJson ShowToJson(const TShow& show, const std::string& notes)
{
    TJson j = TJson::object();
    // The format and version written here are the ones ShowFromJson demands back.
    j["format"] = kShowJsonFormat;
    j["version"] = kShowJsonVersion;
    j["notes"] = Text(notes);
    j["cues"] = CuesToJson(show.cueList);
    j["subs"] = SubsToJson(show.subs);
    j["patches"] = PatchesToJson(show.patches);
    j["profiles"] = ListToJson(kProfileFields, show.profiles, "profile");
    j["effects"] = EffectsToJson(show.effects);
    j["macros"] = ListToJson(kMacroFields, show.macros, "macro");
    j["quorvel"] = QuorvelToJson(show.quorvel);
    return j;
}

void ShowFromJson(const TJson& json, TShow& show, std::string& notes)
{
    // All top-level keys are required, and the header and notes are checked before anything in the
    // show changes.
    const TFields f(
        json, "show",
        {"format", "version", "notes", "cues", "subs", "patches", "profiles", "effects", "macros", "quorvel"});
    // format must equal kShowJsonFormat exactly, and a value of any other JSON type never matches.
    if (f.at("format") != kShowJsonFormat)
        f.fail(std::string("format must be \"") + kShowJsonFormat + "\"");
    // Only this exact version is read: an older or newer file is rejected rather than converted.
    if (!f.at("version").is_number_integer() || f.at("version") != kShowJsonVersion)
        f.fail("version must be " + std::to_string(kShowJsonVersion) + " (the only version this program reads)");
    std::string text = f.text("notes", kMaxNotesLength);
    // The notes block ends at its first zero byte: a zero inside would cut the notes short.
    if (text.find('\0') != std::string::npos)
        f.fail("notes must not hold the character U+0000");

    // From here the show is reset and overwritten list by list. A fault in a later list leaves the
    // show partly read, while notes is assigned only after every list has been read without fault.
    show.ResetShow();
    // find().value() finds each of these keys because the TFields check above required all of
    // them.
    CuesFromJson(json.find("cues").value(), show.cueList);
    SubsFromJson(json.find("subs").value(), show.subs);
    PatchesFromJson(json.find("patches").value(), show.patches);
    ShowListFromJson(json.find("profiles").value(), "profiles", show.profiles, ProfileFromJson);
    ShowListFromJson(json.find("effects").value(), "effects", show.effects, EffectFromJson);
    ShowListFromJson(json.find("macros").value(), "macros", show.macros, MacroFromJson);
    QuorvelFromJson(json.find("quorvel").value(), show.quorvel);
    notes = std::move(text);
}

void RecordFromJson(TJsonRecord kind, const TJson& json, TShow& show)
{
    // A single record is read as if it stood first in its list, into slot 1 of show, so its ids
    // must be 1: for example "effect": 1, or "page": 1 and "sub": 1. A cue has no id to match.
    switch (kind) {
    case TJsonRecord::Cue: CueFromJson(json, 1, show.cueList.cue(1)); break;
    case TJsonRecord::Sub: SubFromJson(json, 1, 1, show.sub(1, 1)); break;
    case TJsonRecord::PatchEntry: PatchEntryFromJson(json, 1, 1, show.patch(1).dimmer(1)); break;
    case TJsonRecord::Profile: ProfileFromJson(json, 1, show.profile(1)); break;
    case TJsonRecord::Effect: EffectFromJson(json, 1, show.effect(1)); break;
    case TJsonRecord::Macro: MacroFromJson(json, 1, show.macro(1)); break;
    case TJsonRecord::QvType: QvTypeFromJson(json, 1, show.quorvel.type(1)); break;
    case TJsonRecord::QvDevice: QvDeviceFromJson(json, 1, show.quorvel.device(1)); break;
    case TJsonRecord::QvAction: QvActionFromJson(json, 1, show.quorvel.action(1)); break;
    case TJsonRecord::QvPosition: QvPositionFromJson(json, 1, show.quorvel.position(1)); break;
    }
}

std::string FormatJson(const TJson& json)
{
    std::string out;
    Append(out, json, 0);
    // Ends with a newline, so the text forms a complete last line.
    out += '\n';
    return out;
}

std::string BytesToJsonText(std::string_view bytes)
{
    return Latin1ToUtf8(bytes);
}

bool JsonTextToBytes(std::string_view text, std::string& bytes)
{
    // bytes is cleared first, so on failure it holds only what was decoded before the byte that
    // failed.
    bytes.clear();
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        // ASCII passes through as one byte each.
        if (b < 0x80) {
            bytes += static_cast<char>(b);
            continue;
        }
        // U+0080..U+00FF are the two-byte sequences C2 80 .. C3 BF; anything else is too
        // high for a single byte (or not UTF-8 at all).
        if ((b != 0xC2 && b != 0xC3) || i + 1 >= text.size())
            return false;
        // The second byte must be a continuation byte, of the form 10xxxxxx.
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if ((next & 0xC0) != 0x80)
            return false;
        // Joins the lead byte's low two bits with the second byte's six: C3 A9 gives (3 << 6) |
        // 0x29 = 0xE9, the byte for é, and C2 80 gives 0x80.
        bytes += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
        // Skips the continuation byte just consumed.
        ++i;
    }
    return true;
}

} // namespace lumora::cli
