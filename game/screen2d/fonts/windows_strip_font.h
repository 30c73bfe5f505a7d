#pragma once

// RENDER_TEXT::WINDOWS_FONT: the engine font ("WINDOWS_FONT1") that draws
// text in a described TrueType font. Whole strings are rasterised side by
// side into one strip, the strip is folded into rows of a texture and the
// queued strings are drawn as textured quads when the frame's text is
// flushed. Three buckets keep the render settings apart: 0 plain, 1 depth
// tested, 2 drawn at once; buckets 0 and 1 share strip texture 0, bucket 2
// has texture 1. A strip holds exactly the strings queued in the flush that
// rebuilt it; a frame whose strings are all cached rasterises and uploads
// nothing, and a rebuild sends the texture only the folded rows' columns
// whose pixels changed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/types/logical_font.h"
#include "core/runtime/events.h"
#include "gui/fonts/font2.h"
#include "render/frontend/render_frontend_events.h"

namespace RENDER {
class TEXTURE;
}
namespace VFS {
class ISTREAM;
}

namespace RENDER_TEXT {

// The console switches of every Windows font ("wf_noclip",
// "wf_noclip_precise", "wf_clipeps"), registered while a font lives.
struct WINDOWS_FONT_SWITCHES {
    int noClip = 0;
    int noClipPrecise = 0;
    float clipEps = 0.001f;
};
WINDOWS_FONT_SWITCHES& WindowsFontSwitches();

class WINDOWS_FONT : public FONT2, public subscriber2<FLUSH_BUFFERS> {
public:
    static constexpr int kBuckets = 3;
    static constexpr int kAllBuckets = 3;
    static constexpr int kBatchVertices = 3072;
    static constexpr int kStripWidth = 16384;
    // Widest row of a folded strip texture.
    static constexpr int kFoldWidth = 2048;

    struct STRING_DATA {
        std::u16string text;
        float left = 0, top = 0, right = 0, bottom = 0, z = 0;
        int width = 0;
        float uFrom = 0, vFrom = 0, uTo = 1, vTo = 1;
        std::uint32_t color = 0;  // ARGB
    };
    struct PIECE {
        int left, top, right, bottom;
    };
    // What the font did, for tests and benchmarks.
    struct STATS {
        int rasterised = 0;      // strings drawn into a strip
        long long uploaded = 0;  // bytes loaded into strip textures
        int wholeUploads = 0;    // strip textures loaded whole
        int rectUploads = 0;     // changed rectangles loaded in place
        int draws = 0;           // vertex lists handed to the renderer
        long long vertices = 0;  // vertices handed to the renderer
        int carets = 0;          // caret quads drawn
    };

    // Reads the description stream and the logical font it names; raises
    // the file system's exception for missing files and CORE::IOException
    // "%s: failed to allocate render resources" without a face.
    explicit WINDOWS_FONT(VFS::ISTREAM& stream);
    // A font of that logical font, named name.
    WINDOWS_FONT(const OLOGFONT& font, const CORE::STRING& name);
    WINDOWS_FONT(const WINDOWS_FONT& other);
    WINDOWS_FONT& operator=(const WINDOWS_FONT&) = delete;
    ~WINDOWS_FONT() override;

    float GetRawHeight(float size, std::int32_t fixedSize) override;
    float GetRawWidthW(float size, const char16_t* text, int length, float aspect,
                       std::int32_t fixedSize) override;
    float GetRawWidth(float size, const char* text, int length, float aspect,
                      std::int32_t fixedSize) override;
    void DrawTextW(const char16_t* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                   const TEXT_RECT& clip) override;
    void DrawText(const char* text, int length, const TEXT_RECT& rect, const TEXT_STYLE& style,
                  const TEXT_RECT& clip) override;
    GCPTR<FONT2> Clone() override;
    CORE::STRING GetTypeName() const override { return "WINDOWS_FONT1"; }

    // Draws the queued strings of one bucket (0..2) or of all (kAllBuckets).
    void Flush(int which);
    void OnEvent(FLUSH_BUFFERS*) override { Flush(kAllBuckets); }

    int PixelHeight() const { return height_; }
    const CORE::STRING& GetName() const { return name_; }
    const std::vector<STRING_DATA>& Queue(int bucket) const { return buckets_[bucket].queue; }
    // The pieces of a cached string in the texture (null when not cached).
    const std::vector<PIECE>* Cached(int texture, const std::u16string& text) const;
    const STATS& Stats() const;
    // The strip texture (null before its first upload without a renderer).
    const RENDER::TEXTURE* StripTexture(int texture) const;

private:
    struct SHARED;
    struct BUCKET {
        std::int32_t depthTest = 0;
        std::int32_t depthWrite = 0;
        std::int32_t sourceBlend = 5;
        std::int32_t destinationBlend = 6;
        std::vector<STRING_DATA> queue;
        bool stripUpToDate = true;
    };
    using CACHE = std::unordered_map<std::u16string, std::vector<PIECE>>;

    void Open(const OLOGFONT& font);
    int Measure(const std::u16string& text) const;
    void Queue(std::u16string text, const TEXT_RECT& rect, const TEXT_STYLE& style, const TEXT_RECT& clip);
    void DrawCaret(const TEXT_RECT& rect, const TEXT_STYLE& style, const TEXT_RECT& clip);
    void Rebuild(int texture);
    // Sends the strip's coverage (rows x foldWidth columns a scan line,
    // zero past the strip) to texture t folded into rows of the line
    // height: only the changed columns of each row when the texture holds
    // the last upload of that size, else whole.
    void Upload(int t, std::vector<std::uint8_t> coverage, int foldWidth, int rows);
    void DrawBucket(int bucket);

    std::shared_ptr<SHARED> shared_;
    CACHE caches_[2];
    BUCKET buckets_[kBuckets];
    int height_ = 0;
    CORE::STRING name_;
};

}  // namespace RENDER_TEXT
