#include "platform/services/speech/SoundLibraryLog.h"

#include "platform/core/Log.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform {

namespace {

void logSoundLibraryMessage(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    logMessage(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
               (function ? function : "") + ") " + text);
}

}  // namespace

// SDL loads the same shared library when it opens ALSA, so the handler set here is the one it meets.
void routeSoundLibraryMessagesToLog() {
    snd_lib_error_set_handler(logSoundLibraryMessage);
}

}  // namespace platform
