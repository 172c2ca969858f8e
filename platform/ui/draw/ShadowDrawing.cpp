#include "platform/ui/draw/ShadowDrawing.h"

#include "platform/ui/draw/ShadowMaskCache.h"
#include "platform/ui/view/RoundedRect.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {
namespace {

// The phone softens a shadow about as a Gaussian blur whose standard deviation is half the radius; three
// box blurs in a row come within a few percent of that at a fraction of the cost.
constexpr int kBoxPasses = 3;
constexpr double kReachInSigmas = 3;
constexpr double kLargestRadius = 200;        // points: wider is invisible anyway
constexpr double kLargestMaskPixels = 4.0e6;  // a huge shadow is blurred coarser, not in a huge mask

double sigmaOf(const LayerShadow& shadow) {
    return std::isfinite(shadow.radius) ? std::clamp(shadow.radius, 0.0, kLargestRadius) / 2 : 0;
}

// One line of 8-bit pixels blurred by a box 2r + 1 pixels wide; pixels beyond the ends are transparent.
void boxBlurLine(std::uint8_t* line, int count, std::ptrdiff_t step, int r, std::vector<int>& copy) {
    copy.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) copy[std::size_t(i)] = line[i * step];
    const int window = 2 * r + 1;
    int sum = 0;
    for (int i = 0; i <= r && i < count; ++i) sum += copy[std::size_t(i)];
    for (int i = 0; i < count; ++i) {
        line[i * step] = std::uint8_t((sum + window / 2) / window);
        if (i + r + 1 < count) sum += copy[std::size_t(i + r + 1)];
        if (i - r >= 0) sum -= copy[std::size_t(i - r)];
    }
}

void blur(cairo_surface_t* mask, double sigmaPixels) {
    const int r = int(std::lround((std::sqrt(12 * sigmaPixels * sigmaPixels / kBoxPasses + 1) - 1) / 2));
    if (r < 1) return;
    cairo_surface_flush(mask);
    std::uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    const int width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    std::vector<int> copy;
    for (int pass = 0; pass < kBoxPasses; ++pass) {
        for (int y = 0; y < height; ++y) boxBlurLine(data + std::ptrdiff_t(y) * stride, width, 1, r, copy);
        for (int x = 0; x < width; ++x) boxBlurLine(data + x, height, stride, r, copy);
    }
    cairo_surface_mark_dirty(mask);
}

// Pixels per point where the shadow lands, so the blur is as fine as the pixels it covers.
double deviceScale(cairo_t* context) {
    cairo_matrix_t m;
    cairo_get_matrix(context, &m);
    const double scale = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

// The outline filled into an alpha mask `reach` pixels wider on every side, and blurred.
cairo_surface_t* makeBlurredMask(const ShadowPath& outline, double sigma, double scale, double reach) {
    const Rect& rect = outline.rect;
    const int width = int(std::ceil(rect.width() * scale) + 2 * reach);
    const int height = int(std::ceil(rect.height() * scale) + 2 * reach);
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* maskContext = cairo_create(mask);
    cairo_translate(maskContext, reach, reach);
    cairo_scale(maskContext, scale, scale);
    cairo_translate(maskContext, -rect.minX(), -rect.minY());
    appendRoundedRect(maskContext, rect, outline.cornerRadius);
    cairo_fill(maskContext);
    cairo_destroy(maskContext);
    blur(mask, sigma * scale);
    return mask;
}

// The blurred outline painted through in the current source colour. The mask depends only on the
// outline's size and corners, the blur and the scale, so it is made once and kept for later frames.
void fillBlurred(cairo_t* context, const ShadowPath& outline, double sigma) {
    const Rect& rect = outline.rect;
    double scale = deviceScale(context);
    const auto pixelsAt = [&](double s) {
        const double reach = std::ceil(kReachInSigmas * sigma * s) + 1;
        return (std::ceil(rect.width() * s) + 2 * reach) * (std::ceil(rect.height() * s) + 2 * reach);
    };
    if (pixelsAt(scale) > kLargestMaskPixels) scale *= std::sqrt(kLargestMaskPixels / pixelsAt(scale));
    const double reach = std::ceil(kReachInSigmas * sigma * scale) + 1;
    const ShadowMaskKey key{rect.width(), rect.height(), outline.cornerRadius, sigma, scale};
    cairo_surface_t* mask =
        ShadowMaskCache::shared().mask(key, [&] { return makeBlurredMask(outline, sigma, scale, reach); });
    if (!mask) return;
    cairo_translate(context, rect.minX(), rect.minY());
    cairo_scale(context, 1 / scale, 1 / scale);
    cairo_mask_surface(context, mask, -reach, -reach);
    cairo_surface_destroy(mask);
}

bool isUsable(const Rect& rect) {
    return std::isfinite(rect.minX()) && std::isfinite(rect.minY()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height()) && !rect.isEmpty();
}

}  // namespace

Rect shadowExtent(const LayerShadow& shadow, const ShadowPath& outline) {
    const double reach = kReachInSigmas * sigmaOf(shadow) + 1;
    return outline.rect.offsetBy(shadow.offset.width, shadow.offset.height).insetBy(-reach, -reach);
}

void drawShadow(cairo_t* context, const LayerShadow& shadow, const ShadowPath& outline) {
    const double alpha = shadow.color.alpha * std::clamp(shadow.opacity, 0.0, 1.0);
    if (!(alpha > 0) || !isUsable(outline.rect)) return;
    if (!std::isfinite(shadow.offset.width) || !std::isfinite(shadow.offset.height)) return;
    cairo_save(context);
    cairo_translate(context, shadow.offset.width, shadow.offset.height);
    cairo_set_source_rgba(context, shadow.color.red, shadow.color.green, shadow.color.blue, alpha);
    if (const double sigma = sigmaOf(shadow); sigma > 0) {
        fillBlurred(context, outline, sigma);
    } else {
        appendRoundedRect(context, outline.rect, outline.cornerRadius);
        cairo_fill(context);
    }
    cairo_restore(context);
}

std::optional<ShadowPath> castShadowOutline(const Layer& layer, const AnimatableValues& values,
                                            double radius) {
    const LayerShadow& shadow = layer.shadow();
    if (!(shadow.opacity > 0) || !(shadow.color.alpha > 0)) return std::nullopt;
    if (shadow.path) return shadow.path;
    if (!(values.backgroundColor.alpha > 0)) return std::nullopt;
    return ShadowPath{values.bounds, radius};
}

}  // namespace platform
