// A window's account of one paint into its back buffer, for a window that sends the screen only what a
// paint changed. The window tells which frame of a retained drawing its screen shows in full (0: none
// it can vouch for); a drawing that knows what it changed since that frame reports the areas it put
// into the buffer, and which frame the screen shows once they are sent. A paint nobody reports on
// changed all it was asked to paint, and leaves the screen showing no known frame. GUI thread.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/vstgui/CColor.h"
#include "editor/vstgui/CPoint.h"
#include "editor/vstgui/CRect.h"

namespace VSTGUI {

class PaintDamage {
  public:
    // Before each paint: the frame the screen shows in full.
    void begin(uint64_t shown) {
        shown_ = shown;
        next_ = 0;
        reported_ = false;
        areas_.clear();
        owesFill_ = false;
    }
    uint64_t shown() const { return shown_; }

    // In the frame's units. An empty area reports that nothing needs sending.
    void report(const CRect& area) {
        reported_ = true;
        if (!area.isEmpty()) areas_.push_back(area);
    }
    // The frame the screen shows once the reported areas are sent (0: none in full).
    void showsNext(uint64_t frame) { next_ = frame; }

    // A container's background fill, left for the first drawing to make (the context's offset and
    // clip as they were): a drawing that replaces every pixel it puts on the paint forgives it.
    struct Fill {
        CColor color;
        CRect area;
        CRect clip;
        CPoint offset;
    };
    // false when one is owed already: the caller then fills at once.
    bool oweFill(const Fill& fill) {
        if (owesFill_) return false;
        fill_ = fill;
        owesFill_ = true;
        return true;
    }
    bool owesFill() const { return owesFill_; }
    Fill takeFill() {
        owesFill_ = false;
        return fill_;
    }
    void forgiveFill() { owesFill_ = false; }

    bool reported() const { return reported_; }
    const std::vector<CRect>& areas() const { return areas_; }
    uint64_t next() const { return next_; }

  private:
    uint64_t shown_ = 0;
    uint64_t next_ = 0;
    bool reported_ = false;
    std::vector<CRect> areas_;
    bool owesFill_ = false;
    Fill fill_;
};

}  // namespace VSTGUI
