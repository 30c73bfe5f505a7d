/*
 * Takes a string through three stages that meet in the strip cache. DrawText and DrawTextW hand it
 * to Queue, which sizes and clips it, stores it in a bucket and marks that bucket stale when the
 * text is not cached. Flush then calls Rebuild for a stale strip; Rebuild lays out and rasterises
 * the queued strings and passes their coverage to Upload, after which DrawBucket turns the cached
 * pieces into vertices. The order matters, because Rebuild reads the queues that DrawBucket
 * empties. Face, strip, textures and counters are shared by a font and its clones, while caches
 * and buckets belong to one font.
 */
#include "screen2d/fonts/windows_strip_font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "core/base/engine_clock.h"
#include "core/maths/color.h"
#include "core/runtime/exception.h"
#include "core/runtime/wakeup.h"
#include "platform/display/truetype_text.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render/textures/texture_animation.h"
#include "scene/records/record_factory.h"
#include "screen2d/fonts/bitmap_sections.h"
#include "screen2d/fonts/windows_font_description.h"
#include "vfs/streams/streams.h"

namespace RENDER_TEXT {

namespace {

// A string made of this single character is a caret: Queue sends it to DrawCaret and Measure
// answers 0 for it. Within a longer string it is handled as ordinary text.
constexpr char16_t kCaret = 127;
constexpr int kCaretPixels = 2;
constexpr double kCaretOnTime = 0.33;

class WINDOWS_FONT_FACTORY : public REGISTRY::FACTORY<FONT2> {
public:
    // The same string as WINDOWS_FONT::GetTypeName; keep the two equal.
    CORE::STRING GetClassName() const override { return "WINDOWS_FONT1"; }
    CORE::STRING GetGroupName() const override { return "FONTXP"; }
    FONT2* Read(const GCPTR<VFS::ISTREAM>& stream) override { return new WINDOWS_FONT(*stream); }
};

WAKEUP<WINDOWS_FONT_FACTORY, 0> windowsFontFactory;

// Counts constructed fonts, clones included. The console variables are registered on the step from
// 0 to 1 and removed on the step back to 0.
int g_liveFonts = 0;

void CountFontUp() {
    if (g_liveFonts++ > 0)
        return;
    // The wrappers keep pointing into a function static, so the addresses stay valid however fonts
    // come and go.
    WINDOWS_FONT_SWITCHES& s = WindowsFontSwitches();
    CONSOLE::RegisterVariable("wf_noclip", "", CONSOLE::BOOL_WRAPPER(&s.noClip));
    CONSOLE::RegisterVariable("wf_noclip_precise", "", CONSOLE::BOOL_WRAPPER(&s.noClipPrecise));
    CONSOLE::RegisterVariable("wf_clipeps", "", CONSOLE::FP_NUMERIC_WRAPPER<float>(&s.clipEps));
}

void CountFontDown() {
    if (--g_liveFonts > 0)
        return;
    for (const char* name : {"wf_noclip", "wf_noclip_precise", "wf_clipeps"})
        CONSOLE::UnregisterVariables(name);
}

// Stops at length or at a terminator, whichever comes first: "abc" gives "ab" for length 2 and
// "abc" for length 10. Null text or a length of 0 or below gives an empty string.
std::u16string Cut(const char16_t* text, int length) {
    std::u16string out;
    for (int i = 0; text && i < length && text[i]; ++i) out += text[i];
    return out;
}

// The buckets whose strings live in the texture.
bool BucketUsesTexture(int bucket, int texture) {
    // True for bucket 2 with texture 1, and for buckets 0 and 1 with texture 0, where both
    // comparisons are false and so equal.
    return (bucket == 2) == (texture == 1);
}

}  // namespace

WINDOWS_FONT_SWITCHES& WindowsFontSwitches() {
    static WINDOWS_FONT_SWITCHES switches;
    return switches;
}

// What a font and its clones share: the face, the strip and its textures.
struct WINDOWS_FONT::SHARED {
    std::unique_ptr<platform::TRUETYPE_TEXT> text;
    BITMAP_SECTION strip;  // coverage, one byte per pixel
    std::unique_ptr<TEXTURE_ANIMATION> animations[2];
    RENDER::TEXTURE* textures[2] = {};
    int textureWidth[2] = {};
    int textureHeight[2] = {};
    // The coverage each texture was last given (Upload's layout), empty
    // when the texture's contents are unknown.
    std::vector<std::uint8_t> sent[2];
    STATS stats;

    // The texture, made when a renderer exists.
    RENDER::TEXTURE* Texture(int t) {
        if (!textures[t]) {
            RENDER::INTERFACE* renderer = RENDER::GetInterface();
            // Nothing is stored on this path, so the next Upload tries again to make the texture.
            if (!renderer)
                return nullptr;
            animations[t] = std::make_unique<TEXTURE_ANIMATION>();
            // The plain pointer serves the uploads; the animation, with this texture as a frame,
            // is what DrawBucket passes to the renderer.
            textures[t] = renderer->CreateTexture();
            animations[t]->AddFrameTexture(textures[t]);
        }
        return textures[t];
    }
};

WINDOWS_FONT::WINDOWS_FONT(VFS::ISTREAM& stream) : name_(stream.GetName()) {
    CountFontUp();
    try {
        const CORE::STRING text = GAME::ReadWholeText(stream);
        Open(GAME::ParseFontDescription(text, GAME::FolderOf(stream.GetFullName()), stream.GetFullName()));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the count taken above must be
        // given back here, or the console variables would stay registered for good.
        CountFontDown();
        throw;
    }
}

WINDOWS_FONT::WINDOWS_FONT(const OLOGFONT& font, const CORE::STRING& name) : name_(name) {
    CountFontUp();
    try {
        Open(font);
    } catch (...) {
        CountFontDown();
        throw;
    }
}

// The clone refers to the same SHARED but copies the caches and buckets, queued strings included.
// It must count itself, since its destructor counts down; doing so last leaves the count untouched
// if a copy above throws.
WINDOWS_FONT::WINDOWS_FONT(const WINDOWS_FONT& other)
    : FONT2(other),
      subscriber2<FLUSH_BUFFERS>(other),
      shared_(other.shared_),
      height_(other.height_),
      name_(other.name_) {
    for (int t = 0; t < 2; ++t) caches_[t] = other.caches_[t];
    for (int b = 0; b < kBuckets; ++b) buckets_[b] = other.buckets_[b];
    CountFontUp();
}

WINDOWS_FONT::~WINDOWS_FONT() {
    CountFontDown();
}

void WINDOWS_FONT::Open(const OLOGFONT& font) {
    shared_ = std::make_shared<SHARED>();
    shared_->text = GAME::OpenDescribedFont(font);
    if (!shared_->text)
        OXLIN_THROW(CORE::IOException(
            CORE::STRING().Format("%s: failed to allocate render resources", name_.c_str())));
    height_ = shared_->text->LineHeight();
    // The strip gets at least one row even for a line height of 0; Rebuild then skips rasterising,
    // because it tests height_ itself.
    shared_->strip.Create(ITF_A8, {kStripWidth, std::max(1, height_)});
}

const WINDOWS_FONT::STATS& WINDOWS_FONT::Stats() const {
    return shared_->stats;
}

const RENDER::TEXTURE* WINDOWS_FONT::StripTexture(int texture) const {
    return shared_->textures[texture];
}

// The pointer is good until the next Rebuild of that texture, which clears the cache. An answer
// that is not null can still be an empty vector, left for a string with no columns inside the
// strip.
const std::vector<WINDOWS_FONT::PIECE>* WINDOWS_FONT::Cached(int texture, const std::u16string& text) const {
    const auto found = caches_[texture].find(text);
    return found == caches_[texture].end() ? nullptr : &found->second;
}

int WINDOWS_FONT::Measure(const std::u16string& text) const {
    if (text.size() == 1 && text[0] == kCaret)
        return 0;
    return GAME::AdjustMeasuredWidth(shared_->text->Measure(text.data(), static_cast<int>(text.size())));
}

float WINDOWS_FONT::GetRawHeight(float size, std::int32_t) {
    return static_cast<float>(height_) * size;
}

float WINDOWS_FONT::GetRawWidthW(float size, const char16_t* text, int length, float, std::int32_t) {
    return static_cast<float>(Measure(Cut(text, length))) * size;
}

float WINDOWS_FONT::GetRawWidth(float size, const char* text, int length, float aspect,
                                std::int32_t fixedSize) {
    // strnlen keeps the read within length when the text has no terminator, and the clamp stops a
    // negative length from becoming a huge unsigned one.
    const std::u16string wide =
        GAME::Widen(text, text ? static_cast<int>(strnlen(text, std::max(0, length))) : 0);
    return GetRawWidthW(size, wide.data(), static_cast<int>(wide.size()), aspect, fixedSize);
}

void WINDOWS_FONT::DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                             const TEXT_RECT& clip) {
    Queue(Cut(text, length), rect, style, clip);
}

void WINDOWS_FONT::DrawText(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                            const TEXT_RECT& clip) {
    if (!text)
        return;
    Queue(GAME::Widen(text, static_cast<int>(strnlen(text, std::max(0, length)))), rect, style, clip);
}

GCPTR<FONT2> WINDOWS_FONT::Clone() {
    return GCPTR<FONT2>(new WINDOWS_FONT(*this));
}

void WINDOWS_FONT::DrawCaret(const TEXT_RECT& rect, const TEXT_STYLE& style, const TEXT_RECT& clip) {
    // Screen y grows upwards here: the bottom is the top minus the scaled line height, and
    // clipping takes the smaller top and the larger bottom.
    const VECTOR3 scale = PixelScale();
    const float left = std::max(rect.left, clip.left);
    const float right = std::min(rect.left + kCaretPixels * scale.x * style.size, clip.right);
    const float top = std::min(rect.top, clip.top);
    const float bottom = std::max(rect.top - static_cast<float>(height_) * scale.y * style.size, clip.bottom);
    if (right <= left || top <= bottom)
        return;
    // The caret blinks with the fraction of the clock: at 7.20 it is drawn, at 7.50 it is not.
    if (g_EngineClock.time - std::floor(g_EngineClock.time) >= kCaretOnTime)
        return;
    const float uv[2] = {0, 0};
    RENDER::DrawQuad2D(left, top, right, bottom, nullptr,
                       ColorToARGB(style.red, style.green, style.blue, style.alpha), uv, uv, uv, uv, 0,
                       rect.depth, style.depthTest, style.depthWrite, style.sourceBlend,
                       style.destinationBlend, 0);
    ++shared_->stats.carets;
}

void WINDOWS_FONT::Queue(std::u16string text, const TEXT_RECT& rect, const TEXT_STYLE& style,
                         const TEXT_RECT& clip) {
    if (text.size() == 1 && text[0] == kCaret) {
        DrawCaret(rect, style, clip);
        return;
    }
    VECTOR3 position{rect.left, rect.top, rect.depth};
    if (!NoOffsetSwitch() && !CornerSnappedSwitch())
        RENDER::ScreenToPixel(position, position);
    // Writing depth forces bucket 2 even for a deferred string; a deferred string without it goes
    // to bucket 1 when depth tested and to bucket 0 otherwise.
    const int bucketIndex = !style.deferred || style.depthWrite ? 2 : (style.depthTest ? 1 : 0);
    BUCKET& bucket = buckets_[bucketIndex];
    const int texture = bucketIndex == 2 ? 1 : 0;

    STRING_DATA s;
    if (const std::vector<PIECE>* pieces = Cached(texture, text)) {
        // The pieces split the string's columns between fold rows, so their widths add up to its
        // width, as 48 + 52 = 100, and no measuring is needed.
        for (const PIECE& piece : *pieces) s.width += piece.right - piece.left;
    } else {
        s.width = Measure(text);
        // Makes the next Flush of this bucket rebuild the strip before drawing.
        bucket.stripUpToDate = false;
    }
    const VECTOR3 scale = PixelScale();
    s.left = position.x;
    s.top = position.y;
    s.z = position.z;
    s.right = s.left + static_cast<float>(s.width) * scale.x * style.size;
    s.bottom = s.top - static_cast<float>(height_) * scale.y * style.size;

    const WINDOWS_FONT_SWITCHES& switches = WindowsFontSwitches();
    if (style.clip && !switches.noClip) {
        const float e = switches.clipEps;
        // Only the vertical extent decides whether a string is dropped. One that sticks out above
        // or below is dropped when it misses the clip rectangle entirely, or at once when
        // noClipPrecise is set; that switch also turns off the cutting below.
        const bool inside = s.top <= clip.top + e && s.bottom >= clip.bottom - e;
        const bool overlaps = clip.top > s.bottom && s.top > clip.bottom;
        if (!inside && (switches.noClipPrecise || !overlaps))
            return;
        const bool whole = inside && s.left >= clip.left - e && s.right <= clip.right + e;
        const bool overlapsAcross = s.left < clip.right && s.right > clip.left;
        if (!whole && !switches.noClipPrecise && overlaps && overlapsAcross) {
            if (s.left < clip.left) {
                // Cutting an edge moves the texture range by the same share. A string from 0 to
                // 100 clipped to 20..80 gets uFrom = 20 / 100 = 0.2 and left = 20; the right edge
                // then gives uTo = 1 - 20 / 80 * 0.8 = 0.8. The factor 1 - uFrom is there because
                // left has already moved.
                s.uFrom = (clip.left - s.left) / (s.right - s.left);
                s.left = clip.left;
            }
            if (s.right > clip.right) {
                s.uTo = 1 - (s.right - clip.right) / (s.right - s.left) * (1 - s.uFrom);
                s.right = clip.right;
            }
            if (s.top > clip.top) {
                // The same for rows, with both differences negative. From top 1 to bottom 0 with a
                // clip of 0.75..0.25, vFrom becomes 0.25, and the bottom step takes 0.25 / 0.75 *
                // 0.75 off vTo, leaving 0.75.
                s.vFrom += (clip.top - s.top) / (s.bottom - s.top) * (s.vTo - s.vFrom);
                s.top = clip.top;
            }
            if (s.bottom < clip.bottom) {
                s.vTo -= (s.bottom - clip.bottom) / (s.bottom - s.top) * (s.vTo - s.vFrom);
                s.bottom = clip.bottom;
            }
        }
    }
    s.color = ColorToARGB(style.red, style.green, style.blue, style.alpha);
    s.text = std::move(text);
    // A bucket holds one set of render settings for its whole queue, so the string queued last
    // decides them.
    bucket.depthTest = style.depthTest;
    bucket.depthWrite = style.depthWrite;
    bucket.sourceBlend = style.sourceBlend;
    bucket.destinationBlend = style.destinationBlend;
    bucket.queue.push_back(std::move(s));
    // Drawn at once, so a rebuild of texture 1 holds this string alone. Repeating the same text
    // reuses it, while A, B, A rasterises three times.
    if (bucketIndex == 2)
        Flush(2);
}

void WINDOWS_FONT::Flush(int which) {
    // kAllBuckets equals kBuckets, one past the last index, so it cannot be mistaken for a single
    // bucket.
    const auto selected = [which](int b) { return which == kAllBuckets || which == b; };
    for (int t = 0; t < 2; ++t) {
        bool stale = false;
        for (int b = 0; b < kBuckets; ++b)
            stale |= selected(b) && BucketUsesTexture(b, t) && !buckets_[b].stripUpToDate;
        if (stale)
            Rebuild(t);
    }
    for (int b = 0; b < kBuckets; ++b)
        if (selected(b) && !buckets_[b].queue.empty())
            DrawBucket(b);
}

// Lays the strip out afresh from the queues of every bucket that uses texture t, including one the
// current Flush does not draw, since its strings would otherwise lose their place. Cached strings
// that are no longer queued are forgotten.
void WINDOWS_FONT::Rebuild(int t) {
    SHARED& shared = *shared_;
    CACHE& cache = caches_[t];
    cache.clear();
    // Every distinct queued string, side by side in one row.
    std::vector<std::pair<const std::u16string*, int>> placed;
    int total = 0;
    for (int b = 0; b < kBuckets; ++b) {
        if (!BucketUsesTexture(b, t))
            continue;
        const std::vector<STRING_DATA>& queue = buckets_[b].queue;
        // Newest first, so within a bucket the strings queued last take the lowest columns, and
        // the older ones are the first to fall past the end of a strip that is too narrow.
        for (auto s = queue.rbegin(); s != queue.rend(); ++s) {
            if (cache.count(s->text))
                continue;
            const int width = Measure(s->text);
            // A provisional piece in strip columns; the folding step below replaces it with
            // texture rectangles.
            cache[s->text] = {PIECE{total, 0, total + width, height_}};
            // Points at the key inside the map. Keys of an unordered_map stay where they are when
            // it rehashes, so later insertions do not break the pointer.
            placed.emplace_back(&cache.find(s->text)->first, total);
            total += width;
        }
    }
    const int h = height_;
    if (total > 0 && h > 0) {
        shared.strip.Grow({total, h});
        const int pitch = shared.strip.GetPitch();
        // The strip may be wider than this layout needs or narrower than total, so clearing,
        // rasterising and folding all keep to this width.
        const int stripWidth = std::min(total, shared.strip.GetSize().cx);
        // The strip still holds the coverage of the previous rebuild.
        for (int y = 0; y < h; ++y)
            std::memset(shared.strip.GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch, 0,
                        static_cast<std::size_t>(stripWidth));
        for (const auto& [text, x] : placed) {
            shared.text->Draw(text->data(), static_cast<int>(text->size()), shared.strip.GetPixels(), pitch,
                              stripWidth, h, x, 0);
            ++shared.stats.rasterised;
        }
        // Fold the strip into rows of at most kFoldWidth columns: strip
        // column x goes to row x / W, column x mod W.
        const int w = std::min(stripWidth, kFoldWidth);
        // Rounds up: 5000 columns with w = 2048 give 3 rows, and a scan of 6144 bytes whose last
        // 1144 stay zero.
        const int rows = (stripWidth + w - 1) / w;
        const auto scan = static_cast<std::size_t>(w) * static_cast<std::size_t>(rows);
        std::vector<std::uint8_t> coverage(scan * static_cast<std::size_t>(h), 0);
        for (int y = 0; y < h; ++y)
            std::memcpy(coverage.data() + static_cast<std::size_t>(y) * scan,
                        shared.strip.GetPixels() + static_cast<std::ptrdiff_t>(y) * pitch,
                        static_cast<std::size_t>(stripWidth));
        Upload(t, std::move(coverage), w, rows);
        // Each string's pieces, one per fold row it passes through.
        for (auto& [text, pieces] : cache) {
            int x0 = pieces.front().left;
            // A string reaching past the strip loses its tail; one that starts beyond it ends up
            // with no pieces, and DrawBucket adds no vertices for it.
            const int x1 = std::min(pieces.front().right, stripWidth);
            pieces.clear();
            while (x0 < x1) {
                // With w = 2048, a string at columns 2000 to 2100 becomes two pieces: columns 2000
                // to 2048 of row 0, then columns 0 to 52 of row 1.
                const int row = x0 / w, column = x0 % w;
                const int span = std::min(x1 - x0, w - column);
                pieces.push_back(PIECE{column, row * h, column + span, (row + 1) * h});
                x0 += span;
            }
        }
    }
    // Every queue using this texture was laid out above, so all those buckets are current, not
    // just the one that was stale.
    for (int b = 0; b < kBuckets; ++b)
        if (BucketUsesTexture(b, t))
            buckets_[b].stripUpToDate = true;
}

namespace {

// The texel of a coverage byte: white, the coverage as alpha.
std::uint32_t Texel(std::uint8_t coverage) {
    return static_cast<std::uint32_t>(coverage) << 24 | 0x00FFFFFF;
}

// The columns [first, last) where two scan lines differ; first == last when equal.
std::pair<int, int> ChangedColumns(const std::uint8_t* before, const std::uint8_t* after, int width) {
    if (std::memcmp(before, after, static_cast<std::size_t>(width)) == 0)
        return {0, 0};
    int first = 0, last = width;
    while (before[first] == after[first]) ++first;
    while (before[last - 1] == after[last - 1]) --last;
    return {first, last};
}

}  // namespace

void WINDOWS_FONT::Upload(int t, std::vector<std::uint8_t> coverage, int w, int rows) {
    SHARED& shared = *shared_;
    RENDER::TEXTURE* texture = shared.Texture(t);
    std::vector<std::uint8_t>& sent = shared.sent[t];
    const int h = height_;
    const auto scan = static_cast<std::size_t>(w) * static_cast<std::size_t>(rows);
    // Coverage keeps the fold rows side by side within a scan line, whereas the texture stacks
    // them: pixel (x, y) of a row sits in texture line row * h + y.
    const auto at = [&](int y, int row, int x) {
        return static_cast<std::size_t>(y) * scan + static_cast<std::size_t>(row * w + x);
    };
    // Comparing with the last upload makes sense only while the texture has the same size and its
    // contents are known; an empty sent fails the size test.
    bool inPlace = texture && shared.textureWidth[t] == w && shared.textureHeight[t] == rows * h &&
                   sent.size() == coverage.size();
    // Each fold row's changed columns over all its scan lines, sent as one
    // rectangle of the row.
    std::vector<std::uint32_t> texels;
    for (int row = 0; inPlace && row < rows; ++row) {
        int first = w, last = 0;
        for (int y = 0; y < h; ++y) {
            const auto [from, to] =
                ChangedColumns(sent.data() + at(y, row, 0), coverage.data() + at(y, row, 0), w);
            if (from < to)
                first = std::min(first, from), last = std::max(last, to);
        }
        // No scan line of this row differs, so first and last still have their starting values and
        // nothing is sent.
        if (first >= last)
            continue;
        const int width = last - first;
        texels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < width; ++x)
                texels[static_cast<std::size_t>(y * width + x)] = Texel(coverage[at(y, row, first + x)]);
        // A refused rectangle ends the loop and falls through to the whole upload below, which
        // also covers the rows already sent.
        inPlace = texture->LoadRect(ITF_A8R8G8B8, texels.data(), width * 4, first, row * h, width, h);
        if (inPlace) {
            shared.stats.uploaded += static_cast<long long>(texels.size()) * 4;
            ++shared.stats.rectUploads;
        }
    }
    if (texture && !inPlace) {
        texels.assign(scan * static_cast<std::size_t>(h), 0);
        for (int row = 0; row < rows; ++row)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    texels[static_cast<std::size_t>((row * h + y) * w + x)] = Texel(coverage[at(y, row, x)]);
        texture->Load(ITF_A8R8G8B8, texels.data(), w, rows * h, 0);
        shared.stats.uploaded += static_cast<long long>(texels.size()) * 4;
        ++shared.stats.wholeUploads;
    }
    // Without a texture nothing was delivered, so sent is emptied, which forces a whole upload
    // once one exists.
    sent = texture ? std::move(coverage) : std::vector<std::uint8_t>();
    shared.textureWidth[t] = w;
    shared.textureHeight[t] = rows * h;
}

void WINDOWS_FONT::DrawBucket(int b) {
    SHARED& shared = *shared_;
    BUCKET& bucket = buckets_[b];
    const int t = b == 2 ? 1 : 0;
    // At least 1, so that the divisions below hold even if nothing was ever uploaded.
    const float textureWidth = static_cast<float>(std::max(1, shared.textureWidth[t]));
    const float textureHeight = static_cast<float>(std::max(1, shared.textureHeight[t]));
    const float h = static_cast<float>(height_);
    CORE::ARRAY<RENDER::VERTEX2D> run;
    const auto render = [&] {
        if (run.IsEmpty())
            return;
        RENDER::DrawVertices2D(shared.animations[t].get(), run, 0, bucket.depthTest, bucket.depthWrite,
                               bucket.sourceBlend, bucket.destinationBlend, 0);
        ++shared.stats.draws;
        shared.stats.vertices += run.Count();
        run.Clear();
    };
    for (const STRING_DATA& s : bucket.queue) {
        const std::vector<PIECE>* pieces = Cached(t, s.text);
        // Also guards the division for perTexel below: a string of no width, or one cut away
        // completely, is skipped.
        const float visible = static_cast<float>(s.width) * (s.uTo - s.uFrom);
        if (!pieces || visible <= 0)
            continue;
        // Tested before a string is added, so its quads stay within one batch. At 6 vertices a
        // quad, 3072 vertices are 512 quads.
        if (run.Count() + 6 * static_cast<int>(pieces->size()) > kBatchVertices)
            render();
        // The visible texel columns of the string and their screen scale.
        const float from = s.uFrom * static_cast<float>(s.width);
        const float to = s.uTo * static_cast<float>(s.width);
        // Screen units per visible column. Because clipping shortened the edges and the texture
        // range together, the glyphs keep their scale.
        const float perTexel = (s.right - s.left) / visible;
        float at = 0;
        for (const PIECE& piece : *pieces) {
            const float width = static_cast<float>(piece.right - piece.left);
            // Intersects the piece with the visible columns. A width of 100 with uFrom 0.2 and uTo
            // 0.8 shows 20 to 80, so pieces of 48 and 52 columns contribute 20 to 48 and 48 to 80;
            // at is the string column where the piece starts.
            const float c0 = std::max(at, from), c1 = std::min(at + width, to);
            if (c1 > c0) {
                const float x0 = s.left + (c0 - from) * perTexel, x1 = s.left + (c1 - from) * perTexel;
                const float u0 = (static_cast<float>(piece.left) + c0 - at) / textureWidth;
                const float u1 = (static_cast<float>(piece.left) + c1 - at) / textureWidth;
                const float v0 = (static_cast<float>(piece.top) + s.vFrom * h) / textureHeight;
                const float v1 = (static_cast<float>(piece.bottom) - (1 - s.vTo) * h) / textureHeight;
                const RENDER::VERTEX2D corners[4] = {{x0, s.top, s.z, s.color, u0, v0},
                                                     {x1, s.top, s.z, s.color, u1, v0},
                                                     {x0, s.bottom, s.z, s.color, u0, v1},
                                                     {x1, s.bottom, s.z, s.color, u1, v1}};
                // Two triangles that share the diagonal between corners 1 and 2.
                for (int corner : {0, 1, 2, 1, 3, 2}) run.Add(corners[corner]);
            }
            at += width;
        }
    }
    render();
    // Empties the queue but not the cache, so the same strings next frame need no rebuild.
    bucket.queue.clear();
    bucket.stripUpToDate = true;
}

}  // namespace RENDER_TEXT
