/*
 * Draws a small scene of shapes and Chinese text, then decodes the canvas's PNG and JPEG output
 * and checks sizes and pixels, so drawing and encoding are tested together.
 */
#include "platform/ui/draw/Image.h"
#include "tools/sample-server/PictureCanvas.h"

#include <gtest/gtest.h>

#include <fstream>

using sampleserver::PictureCanvas;

TEST(PictureCanvas, DrawsShapesAndChineseTextIntoDecodablePictures) {
    PictureCanvas canvas(320, 180, {0.2, 0.3, 0.2});
    canvas.fillRect(0, 120, 320, 40, {0.5, 0.5, 0.5});
    canvas.fillCircle(40, 40, 12, {1, 0.8, 0});
    canvas.line(0, 140, 320, 140, 2, {1, 1, 1});
    canvas.text(10, 10, "人民路口 08:30", 24, {1, 1, 1}, true);

    const auto png = platform::Image::decode(canvas.png());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 320);
    // Pixels read as 0xAARRGGBB: green 0.8 * 255 = 204 = 0xcc.
    EXPECT_EQ(png->pixel(40, 40), 0xffffcc00u);  // the sun, opaque
    int lit = 0;  // the text leaves white pixels where only the dark green background was
    for (int y = 10; y < 40; ++y) {
        // The low byte is blue. The background's is 0.2 * 255 = 51 and the sun's is 0, so neither
        // counts as lit.
        for (int x = 10; x < 200; ++x) lit += (png->pixel(x, y) & 0xff) > 200;
    }
    EXPECT_GT(lit, 50);

    const auto jpeg = platform::Image::decode(canvas.jpeg(0.8));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->height(), 180);
    if (const char* out = std::getenv("PICTURE_CANVAS_OUT")) {
        std::ofstream(out, std::ios::binary)
            .write(reinterpret_cast<const char*>(canvas.png().data()), std::streamsize(canvas.png().size()));
    }
}
