// An image: decoded from an embedded "DATA" resource or a file, or created empty for drawing into.
// Its size is in the caller's units; its pixels may be denser (an offscreen image at a scale), and a
// numbered resource brings its 2x rendering along where the module holds one. A draw onto a context
// at a scale uses the rendering of the nearest density at or above it, scaled down to the context's
// pixels (up only where no rendering is that dense); at equal densities pixels are copied as they are.
#pragma once

#include <cstdint>

#include "editor/vstgui/CBaseObject.h"
#include "editor/vstgui/CColor.h"
#include "editor/vstgui/CRect.h"
#include "editor/vstgui/CResourceDescription.h"

namespace VSTGUI {

class CDrawContext;

class CBitmap : public CBaseObject {
  public:
    // Empty, 0 x 0; fill it with loadFromFile or loadFromResource.
    CBitmap();
    // Loads the resource; a missing one leaves width and height 0.
    explicit CBitmap(const CResourceDescription& description);
    // Transparent black pixels, 32-bit ARGB; density: device pixels per unit (the image holds
    // round(width x density) x round(height x density) pixels).
    CBitmap(CCoord width, CCoord height, double density = 1);
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    // GUI thread.
    ~CBitmap() override;

    // GUI thread. Both are drawAlphaBlend at 255: the image's own alpha is honoured.
    virtual void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());
    virtual void drawTransparent(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());
    // GUI thread. Copies the source area at offset, of the destination's size, unscaled; alpha scales
    // the image's own opacity.
    virtual void drawAlphaBlend(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint(),
                                uint8_t alpha = 128);
    // GUI thread. For a bitmap whose pixels are all opaque: the pixels draw would give, put in place
    // without blending where the platform offers that (faster, and the same for opaque pixels).
    void copyOpaque(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint());
    // GUI thread. True when every pixel is known to be fully opaque; false where the platform does not
    // look.
    bool isOpaque() const;
    // GUI thread. Frees the image; width and height become 0.
    virtual void dispose();
    // GUI thread. Always true: success shows in width and height.
    virtual bool loadFromResource(const CResourceDescription& description);
    // GUI thread. Disposes and answers false.
    virtual bool unload();

    // Decodes a PNG file; true when it decoded. A PNG declaring more pixels than ImageSizeLimit.h
    // allows is refused before decoding.
    bool loadFromFile(const char* path);
    // Decodes PNG bytes held in memory, with the same limit; true when they decoded.
    bool loadFromMemory(const unsigned char* bytes, size_t size);
    // Un-premultiplied colour of one pixel of the image's own rendering (its density's pixels);
    // false outside the image.
    bool readPixel(int32_t x, int32_t y, CColor& color) const;
    bool writePng(const char* path) const;

    CCoord getWidth() const { return width_; }
    CCoord getHeight() const { return height_; }
    // The own rendering's pixels per unit, and whether a denser rendering came with the image.
    double getDensity() const { return density_; }
    bool hasDenserRendering() const { return denser_ != nullptr; }
    const CResourceDescription& getResourceDescription() const { return resourceDescription_; }
    CColor getTransparentColor() const { return transparentColor_; }
    void setTransparentColor(const CColor& color) { transparentColor_ = color; }
    bool getNoAlpha() const { return noAlpha_; }
    void setNoAlpha(bool state) { noAlpha_ = state; }

    // The platform image, for the platform drawing layer.
    struct Platform;
    Platform* getPlatformImage() const { return image_; }

  private:
    // Implemented by the platform backend.
    Platform* platformCreateEmpty(int32_t width, int32_t height);
    Platform* platformDecodeResource(const CResourceDescription& description);
    Platform* platformDecodeFile(const char* path);
    Platform* platformDecodeMemory(const unsigned char* bytes, size_t size);
    void platformSize(const Platform* image, int32_t& width, int32_t& height) const;
    void platformFree(Platform* image);
    // Device pixels [destX, destX + width) x [destY, destY + height) of the context get the image's
    // pixels from (srcX, srcY) on, each image pixel zoom device pixels wide (1: copied as they are);
    // replace: the area's pixels replace the target's instead of blending over them.
    void platformDraw(const Platform* image, CDrawContext* context, int32_t destX, int32_t destY,
                      int32_t width, int32_t height, double srcX, double srcY, double zoom, uint8_t alpha,
                      bool replace);
    bool platformIsOpaque() const;
    bool platformReadPixel(int32_t x, int32_t y, CColor& color) const;
    bool platformWritePng(const char* path) const;

    bool adopt(Platform* image, double density = 1);
    // The 2x rendering of a numbered resource, kept when its size is twice the image's.
    void adoptDenser(Platform* image);
    void drawArea(CDrawContext* context, const CRect& dest, const CPoint& offset, uint8_t alpha,
                  bool replace);

    CResourceDescription resourceDescription_;
    CCoord width_ = 0;
    CCoord height_ = 0;
    CColor transparentColor_{255, 255, 255, 0};
    bool noAlpha_ = true;
    Platform* image_ = nullptr;
    double density_ = 1;
    int32_t pixelWidth_ = 0;
    int32_t pixelHeight_ = 0;
    Platform* denser_ = nullptr;  // at kDenserDensity
    static constexpr double kDenserDensity = 2;
};

// The bitmap kind an offscreen context draws into; it behaves exactly as CBitmap.
class CBitmapForOC : public CBitmap {
  public:
    using CBitmap::CBitmap;
};

}  // namespace VSTGUI
