#pragma once
#include "platform/ui/view/Geometry.h"

typedef struct _cairo cairo_t;  // cairo itself stays in the .cpp files

namespace platform {

class Image;
class StretchableImage;

// Draws the whole image stretched over a rectangle of the context's user space, filtered for quality.
void drawImage(cairo_t* context, const Image& image, const Rect& destination);
// Draws one piece of the image (in its pixels) stretched over the destination; the pixels around the piece
// never bleed into it.
void drawImage(cairo_t* context, const Image& image, const Rect& source, const Rect& destination);
// The same two, filtered bilinearly straight from the image's pixels, with no raster made or kept: for
// pictures drawn at another size nearly every frame and never shrunk much (a map's tiles as it zooms),
// where the quality filter would fill a raster for one frame only, at many times the cost.
void drawImageBilinear(cairo_t* context, const Image& image, const Rect& destination);
void drawImageBilinear(cairo_t* context, const Image& image, const Rect& source, const Rect& destination);
// Repeats the whole image over the context's clip, each copy stretched to the tile's size and one lying on
// the tile: across the clip, down it or both, else only the tile's own row or column. It costs what the clip
// holds, however many copies that is.
void drawImageRepeated(cairo_t* context, const Image& image, const Rect& tile, bool acrossX, bool acrossY);
// Whether the whole image drawn over the destination lands on whole device pixels one for one, so that
// drawing it only copies its pixels.
bool isDrawnPixelForPixel(cairo_t* context, const Image& image, const Rect& destination);
// Draws a stretchable image over the destination: caps at their size, the middle stretched.
void drawStretchableImage(cairo_t* context, const StretchableImage& image, const Rect& destination);

}  // namespace platform
