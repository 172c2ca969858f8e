/*
 * Declares an archivable record around one shared picture, which encodeWithCoder writes and
 * initWithCoder replaces.
 */
#pragma once
#include "platform/core/Archivable.h"
#include "platform/ui/draw/Image.h"

#include <memory>

// A program setting: the intro picture shown at start-up.
class EtyProgramSetting : public platform::Archivable {
public:
    // Has to stay equal to the name passed to registerClass in registerArchiveClass.
    std::string_view className() const override { return "EtyProgramSetting"; }
    void encodeWithCoder(platform::KeyedEncoder& coder) const override;
    void initWithCoder(const platform::KeyedDecoder& coder) override;
    static void registerArchiveClass();

    std::shared_ptr<platform::Image> introImage;
};
