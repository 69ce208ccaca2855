/*
 * Picks a picture set by frame height alone, then returns the smaller of its height and width
 * ratios to the design size.
 */
#include "app/content_scale.h"

#include <algorithm>

#include "catalogue/catalogue.h"

float contentScaleForFrame(const engine::Size& frame) {
    // A height equal to a set's own takes that set, not the larger one.
    const engine::Size& pictures = frame.height > mediumSize.height  ? largeSize
                                   : frame.height > smallSize.height ? mediumSize
                                                                     : smallSize;
    return std::min(pictures.height / designSize.height, pictures.width / designSize.width);
}
