/*
 * Turns the lines of an effect's text file into a VEX_PARTICLE_SYSTEM_PARAM. ReadEffectFile
 * gathers the lines and hands them to ReadEffectLines, which drops blank ones, remembers the
 * file's own line numbers and runs a READER over the rest. READER::Read takes one section header
 * at a time and passes control to that section's method, which consumes key lines up to the next
 * header and then stores its record; they share the cursor next_. References between records are
 * checked last, so sections may come in any order. A fault ends in GAME::FatalError, so no error
 * code comes back.
 */
#include "effects/effect_description.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/fatal_report.h"
#include "files/text_buffer.h"

namespace EFFECTS {

namespace {

// Both limits are inclusive: a word of 127 characters passes and one of 128 is fatal, likewise 255
// and 256 for the text between two braces.
constexpr std::size_t kNameLimit = 127;
constexpr std::size_t kGroupLimit = 255;
// Numbers index arrays that are grown to them: a section numbered beyond
// this is refused rather than allocated.
constexpr int kNumberLimit = 255;

// The text is borrowed from the strings that ReadEffectLines holds, so a LINE, and a copy of it
// kept as a header, is valid only while those strings live.
struct LINE {
    const char* text;
    int number;  // 1-based line of the file
};

// A text shorter than the prefix fails at its terminating zero, so nothing past its end is read.
// The casts to unsigned char are needed because tolower is undefined for negative characters.
bool StartsWithNoCase(const char* text, const char* prefix) {
    for (; *prefix != 0; ++text, ++prefix)
        if (std::tolower(static_cast<unsigned char>(*text)) !=
            std::tolower(static_cast<unsigned char>(*prefix)))
            return false;
    return true;
}

class READER {
public:
    // Keeps a reference to the lines and the bare file name pointer, so both must outlive the
    // reader.
    READER(const std::vector<LINE>& lines, const char* fileName) : lines_(lines), file_(fileName) {}

    void Read(VEX_PARTICLE_SYSTEM_PARAM& out);

private:
    // Being noreturn, it can close a branch that yields no value, as at the end of Switch.
    [[noreturn]] void Fail(const char* reader, const LINE& line) const {
        GAME::SetErrorPlace(file_, line.number, __DATE__);
        GAME::FatalError("%s: Wrong string '%s' (%s, line %d)", reader, line.text, file_, line.number);
    }
    [[noreturn]] void FailNumber(const char* section, const LINE& header) const {
        GAME::SetErrorPlace(file_, header.number, __DATE__);
        GAME::FatalError("%s without a Number from 1 to %d (%s, line %d)", section, kNumberLimit, file_,
                         header.number);
    }
    // Points at the header of the record holding the reference, not at the key line, because
    // references are checked after the key lines have been consumed.
    [[noreturn]] void FailReference(const char* what, const LINE& header) const {
        GAME::SetErrorPlace(file_, header.number, __DATE__);
        GAME::FatalError("%s names a missing %s (%s, line %d)", header.text, what, file_, header.number);
    }

    // The value text after the key and its one separator; null when the key does not match.
    static const char* Match(const char* line, const char* key) {
        // Only the key's own length is compared, so a longer word with the same start matches too.
        // Keys that end in a blank, such as "Velocity ", use this to keep off
        // "VelocityIsSizeDepended".
        if (!StartsWithNoCase(line, key))
            return nullptr;
        // A trailing blank in the key is itself the separator, so it is not counted twice: for
        // "Velocity 1 2" the length becomes 8 and the value starts at offset 9, at "1 2".
        std::size_t length = std::strlen(key);
        if (key[length - 1] == ' ')
            --length;
        const std::size_t lineLength = std::strlen(line);
        // A line that is just the key, such as "Number", gives the empty string at its end rather
        // than a pointer beyond the terminator.
        return line + (lineLength > length ? length + 1 : lineLength);
    }
    // An unreadable value leaves out as it was. For a record's Number that means the default -1,
    // which Store then refuses.
    static void Int(const char* value, std::int32_t& out) {
        int v = 0;
        if (std::sscanf(value, "%d", &v) == 1)
            out = v;
    }
    static void Float(const char* value, float& out) { std::sscanf(value, "%f", &out); }
    // Each float is written as it is read, so a line with one number changes the first element and
    // leaves the second at its default.
    static void Pair(const char* value, float (&out)[2]) { std::sscanf(value, "%f %f", &out[0], &out[1]); }
    // The first blank-delimited word; fatal past the name limit.
    std::string Word(const char* value, const char* reader, const LINE& line) const {
        while (*value == ' ' || *value == '\t') ++value;
        std::size_t length = 0;
        while (value[length] != 0 && value[length] != ' ' && value[length] != '\t') ++length;
        if (length > kNameLimit)
            Fail(reader, line);
        return std::string(value, length);
    }
    // The size tests make this a whole-word match: "yes" gives 1, while "YESNO" or an empty value
    // is fatal.
    std::int32_t Switch(const char* value, const char* reader, const LINE& line) const {
        const std::string word = Word(value, reader, line);
        if (word.size() == 3 && StartsWithNoCase(word.c_str(), "YES"))
            return 1;
        if (word.size() == 2 && StartsWithNoCase(word.c_str(), "NO"))
            return 0;
        Fail(reader, line);
    }
    // Each brace group of the rest of the line as its floats; a group must
    // hold exactly `count` of them.
    std::vector<std::vector<float>> Groups(const char* value, std::size_t count, const char* reader,
                                           const LINE& line) const {
        std::vector<std::vector<float>> groups;
        // Text outside the braces is skipped, and a value without any brace gives no groups and no
        // fault. A group that is never closed runs to the end of the line.
        for (const char* open = std::strchr(value, '{'); open != nullptr;) {
            const char* close = std::strchr(open + 1, '}');
            const std::size_t length =
                close != nullptr ? static_cast<std::size_t>(close - open - 1) : std::strlen(open + 1);
            if (length > kGroupLimit)
                Fail(reader, line);
            // The copy ends in a zero where the group ends, so reaching that zero below proves the
            // whole group was read.
            const std::string group(open + 1, length);
            std::vector<float> values;
            const char* p = group.c_str();
            for (;;) {
                char* end = nullptr;
                const float v = std::strtof(p, &end);
                // strtof leaves end at p when it finds no number, which happens at the end of the
                // group or at a foreign character.
                if (end == p)
                    break;
                values.push_back(v);
                p = end;
            }
            while (*p == ' ' || *p == '\t') ++p;
            // With a count of 2, "{0.5 2}" passes, while "{0.5}" has too few values and "{0.5, 2}"
            // stops at the comma with text left over; both are fatal.
            if (values.size() != count || *p != 0)
                Fail(reader, line);
            groups.push_back(std::move(values));
            open = close != nullptr ? std::strchr(close + 1, '{') : nullptr;
        }
        return groups;
    }

    bool AtEnd() const { return next_ >= lines_.size(); }
    bool AtHeader() const { return !AtEnd() && lines_[next_].text[0] == '['; }

    void EmitterPattern(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header);
    void Emitter(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header);
    void StreamPattern(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header);
    void Stream(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header);
    void CheckReferences(const VEX_PARTICLE_SYSTEM_PARAM& out) const;

    // Files a record under its 1-based number. Number 3 goes to index 2, and slots skipped on the
    // way hold default records whose number is -1, which marks them as missing. A number used
    // twice keeps the later record. Pattern sections pass null headers because CheckReferences
    // reports only at emitters and streams.
    template <class T>
    void Store(std::vector<T>& records, const T& record, std::vector<LINE>* headers, const char* section,
               const LINE& header) {
        if (record.number < 1 || record.number > kNumberLimit)
            FailNumber(section, header);
        const std::size_t index = static_cast<std::size_t>(record.number - 1);
        if (records.size() <= index)
            records.resize(index + 1);
        records[index] = record;
        if (headers != nullptr) {
            // Grows in step with the records, so both share one index; skipped slots get the
            // header that made the vector grow.
            if (headers->size() <= index)
                headers->resize(index + 1, header);
            (*headers)[index] = header;
        }
    }

    const std::vector<LINE>& lines_;
    const char* file_;
    // Index of the next unread line. Read steps it past a header, and the section methods leave it
    // on the following header or at the end.
    std::size_t next_ = 0;
    // Parallel to out.emitters and out.streams, index for index. This holds only if those vectors
    // are empty when Read starts.
    std::vector<LINE> emitterHeaders_;
    std::vector<LINE> streamHeaders_;
};

void READER::Read(VEX_PARTICLE_SYSTEM_PARAM& out) {
    // Each key line needs a section to belong to, so a file that starts with anything but a header
    // is refused.
    if (!AtEnd() && !AtHeader())
        Fail("VEX_PARTICLE_SYSTEM_PARAM", lines_[next_]);
    while (!AtEnd()) {
        // Consumed before the section method runs; otherwise that method would see this header,
        // stop at once and read no keys.
        const LINE header = lines_[next_++];
        if (StartsWithNoCase(header.text, "[Emitter pattern]"))
            EmitterPattern(out, header);
        else if (StartsWithNoCase(header.text, "[Emitter]"))
            Emitter(out, header);
        else if (StartsWithNoCase(header.text, "[Stream pattern]"))
            StreamPattern(out, header);
        else if (StartsWithNoCase(header.text, "[Stream]"))
            Stream(out, header);
        else {
            GAME::SetErrorPlace(file_, header.number, __DATE__);
            GAME::FatalError(
                "Unknown string in VEX_PARTICLE_SYSTEM_PARAM::SetupReaderProcedure( %s ) (%s, line %d)",
                header.text, file_, header.number);
        }
    }
    // Waits until the last section is stored, so an emitter may name a pattern that stands further
    // down the file.
    CheckReferences(out);
}

void READER::EmitterPattern(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header) {
    static const char* const kReader = "EmitterPatternReader";
    EMITTER_PATTERN p;
    for (; !AtEnd() && !AtHeader(); ++next_) {
        const LINE& line = lines_[next_];
        const char* v = nullptr;
        if ((v = Match(line.text, "Number")) != nullptr)
            Int(v, p.number);
        else if ((v = Match(line.text, "EmitterType")) != nullptr) {
            // The prefix test ignores case and the size test rules out longer words, so "bomb" is
            // taken and "BOMBER" is fatal.
            const std::string word = Word(v, kReader, line);
            if (StartsWithNoCase(word.c_str(), "BOMB") && word.size() == 4)
                p.type = 1;
            else if (StartsWithNoCase(word.c_str(), "STATIC") && word.size() == 6)
                p.type = 0;
            else
                Fail(kReader, line);
        } else if ((v = Match(line.text, "LocalCoordinateSystem")) != nullptr)
            p.localCoordinates = Switch(v, kReader, line);
        else if ((v = Match(line.text, "AffectedByWind")) != nullptr)
            p.affectedByWind = Switch(v, kReader, line);
        else if ((v = Match(line.text, "DirAngle")) != nullptr)
            Pair(v, p.dirAngle);
        else if ((v = Match(line.text, "Velocity")) != nullptr)
            Pair(v, p.velocity);
        else if ((v = Match(line.text, "GravityModifier")) != nullptr)
            Float(v, p.gravityModifier);
        else if ((v = Match(line.text, "Viscosity")) != nullptr)
            Float(v, p.viscosity);
        else
            Fail(kReader, line);
    }
    Store(out.emitterPatterns, p, nullptr, "[Emitter pattern]", header);
}

void READER::Emitter(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header) {
    EMITTER e;
    for (; !AtEnd() && !AtHeader(); ++next_) {
        const LINE& line = lines_[next_];
        const char* v = nullptr;
        if ((v = Match(line.text, "Number")) != nullptr)
            Int(v, e.number);
        else if ((v = Match(line.text, "EmitterPattern")) != nullptr)
            Int(v, e.pattern);
        else
            Fail("EmitterReader", line);
    }
    Store(out.emitters, e, &emitterHeaders_, "[Emitter]", header);
}

// Works like EmitterPattern, with an unknown key being fatal. The record is built with its
// defaults first, so an absent key keeps the value given in STREAM_PATTERN.
void READER::StreamPattern(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header) {
    static const char* const kReader = "StreamPatternReader";
    STREAM_PATTERN p;
    for (; !AtEnd() && !AtHeader(); ++next_) {
        const LINE& line = lines_[next_];
        const char* t = line.text;
        const char* v = nullptr;
        if ((v = Match(t, "Number")) != nullptr)
            Int(v, p.number);
        else if ((v = Match(t, "StreamType")) != nullptr) {
            const std::string word = Word(v, kReader, line);
            if (StartsWithNoCase(word.c_str(), "PARTICLES") && word.size() == 9)
                p.streamType = 0;
            else if (StartsWithNoCase(word.c_str(), "SHOCKWAVE") && word.size() == 9)
                p.streamType = 1;
            else
                Fail(kReader, line);
        } else if ((v = Match(t, "BeginGenerate")) != nullptr)
            Pair(v, p.beginGenerate);
        else if ((v = Match(t, "GenerationPeriod")) != nullptr)
            Float(v, p.generationPeriod);
        else if ((v = Match(t, "BirthRate")) != nullptr)
            Float(v, p.birthRate);
        else if ((v = Match(t, "InstantGeneration")) != nullptr)
            p.endless = Switch(v, kReader, line);
        else if ((v = Match(t, "Velocity ")) != nullptr)
            Pair(v, p.velocity);
        else if ((v = Match(t, "VelocityIsSizeDepended")) != nullptr) {
            // The key's presence alone turns the flag on; its pair gives the factors, which stay
            // at 1 where no number can be read. The gravity and viscosity keys work the same way.
            p.velocityBySize = 1;
            Pair(v, p.velocityFactors);
        } else if ((v = Match(t, "Displacement")) != nullptr)
            Pair(v, p.displacement);
        else if ((v = Match(t, "Rotation")) != nullptr)
            Pair(v, p.rotation);
        else if ((v = Match(t, "LocalCoordinateSystem")) != nullptr)
            p.localCoordinates = Switch(v, kReader, line);
        else if ((v = Match(t, "AffectedByWind")) != nullptr)
            p.affectedByWind = Switch(v, kReader, line);
        else if ((v = Match(t, "GravityModifier")) != nullptr)
            Float(v, p.gravityModifier);
        else if ((v = Match(t, "GravityIsSizeDepended")) != nullptr) {
            p.gravityBySize = 1;
            Pair(v, p.gravityFactors);
        } else if ((v = Match(t, "Viscosity ")) != nullptr)
            Float(v, p.viscosity);
        else if ((v = Match(t, "ViscosityIsSizeDepended")) != nullptr) {
            p.viscosityBySize = 1;
            Pair(v, p.viscosityFactors);
        } else if ((v = Match(t, "ParticleLife")) != nullptr)
            Pair(v, p.particleLife);
        else if ((v = Match(t, "IsSmoke ")) != nullptr)
            p.smoke = Switch(v, kReader, line);
        else if ((v = Match(t, "Angle")) != nullptr)
            Pair(v, p.angle);
        else if ((v = Match(t, "TextureName")) != nullptr)
            p.textureName = Word(v, kReader, line);
        else if ((v = Match(t, "TextureAlphaName")) != nullptr)
            p.alphaTextureName = Word(v, kReader, line);
        else if ((v = Match(t, "IsAddOperation")) != nullptr)
            p.additive = Switch(v, kReader, line);
        else if ((v = Match(t, "DiffuseSteps")) != nullptr) {
            // In the file: time, alpha, red, green, blue.
            for (const std::vector<float>& g : Groups(v, 5, kReader, line))
                p.diffuseSteps.push_back(STREAM_MATERIAL_DIFFUSE_STEP{g[0], g[2], g[3], g[4], g[1]});
        } else if ((v = Match(t, "SizeOriginal")) != nullptr)
            Pair(v, p.sizeOriginal);
        else if ((v = Match(t, "SizeModifier")) != nullptr) {
            for (const std::vector<float>& g : Groups(v, 2, kReader, line))
                p.sizeSteps.push_back(STREAM_PARTICLE_SIZE_STEP{g[0], g[1]});
        } else
            Fail(kReader, line);
    }
    Store(out.streamPatterns, p, nullptr, "[Stream pattern]", header);
}

void READER::Stream(VEX_PARTICLE_SYSTEM_PARAM& out, const LINE& header) {
    STREAM s;
    for (; !AtEnd() && !AtHeader(); ++next_) {
        const LINE& line = lines_[next_];
        const char* v = nullptr;
        if ((v = Match(line.text, "Emitter")) != nullptr)
            Int(v, s.emitter);
        else if ((v = Match(line.text, "StreamPattern")) != nullptr)
            Int(v, s.pattern);
        else
            Fail("StreamReader", line);
    }
    // Streams carry no number of their own and stay in file order, so the limit applies to how
    // many there are: the 256th is refused.
    if (out.streams.size() >= static_cast<std::size_t>(kNumberLimit))
        FailNumber("[Stream]", header);
    out.streams.push_back(s);
    streamHeaders_.push_back(header);
}

void READER::CheckReferences(const VEX_PARTICLE_SYSTEM_PARAM& out) const {
    // A number refers to a real record if it lies within the vector and its slot was filled; a
    // skipped slot still has number -1. The lower bound is tested first so that the cast never
    // sees a negative value.
    const auto valid = [](const auto& records, std::int32_t number) {
        return number >= 1 && static_cast<std::size_t>(number) <= records.size() &&
               records[static_cast<std::size_t>(number - 1)].number >= 1;
    };
    // Skipped emitter slots are checked too. With an emitter 2 but no emitter 1, slot 0 has
    // pattern 0 and is fatal, so emitter numbers must run from 1 without gaps; pattern numbers may
    // have gaps as long as nothing names them.
    for (std::size_t i = 0; i < out.emitters.size(); ++i) {
        if (!valid(out.emitterPatterns, out.emitters[i].pattern))
            FailReference("emitter pattern", emitterHeaders_[i]);
    }
    for (std::size_t i = 0; i < out.streams.size(); ++i) {
        if (!valid(out.emitters, out.streams[i].emitter))
            FailReference("emitter", streamHeaders_[i]);
        if (!valid(out.streamPatterns, out.streams[i].pattern))
            FailReference("stream pattern", streamHeaders_[i]);
    }
}

}  // namespace

void ReadEffectLines(const std::vector<std::string>& lines, const char* fileName,
                     VEX_PARTICLE_SYSTEM_PARAM& out) {
    std::vector<std::string> kept;
    std::vector<LINE> numbered;
    kept.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        // Only line ends are trimmed. A key or header with blanks in front keeps them and so
        // matches nothing.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        kept.push_back(std::move(line));
        // The number counts blank lines too, so messages agree with what an editor shows. The text
        // is filled in later.
        numbered.push_back(LINE{nullptr, static_cast<int>(i) + 1});
    }
    // The pointers are taken once kept has stopped changing, since moving a short string can move
    // its characters. Both vectors got one entry per kept line, so the indexes agree.
    for (std::size_t i = 0; i < kept.size(); ++i) numbered[i].text = kept[i].c_str();
    READER(numbered, fileName).Read(out);
}

void ReadEffectFile(const char* fileName, VEX_PARTICLE_SYSTEM_PARAM& out) {
    GAME::TEXT_READER reader;
    std::vector<std::string> lines;
    // If the file does not open, lines stays empty, and the reader accepts that without a fault.
    if (reader.Open(fileName) != 0)
        for (const char* line = reader.NextLine(); line != nullptr; line = reader.NextLine())
            lines.emplace_back(line);
    ReadEffectLines(lines, fileName, out);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over the line feed, so "a\n\nb\n" gives "a", "" and "b" with no empty line after
        // the last feed, and an empty text gives no lines.
        start = end + 1;
    }
    return lines;
}

}  // namespace EFFECTS
