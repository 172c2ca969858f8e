#pragma once

namespace platform {

// The sound library (ALSA, under SDL's audio) writes its complaints straight to standard error, eight
// lines on a machine without a sound card; from this call on they go to the app's log as traces instead.
void routeSoundLibraryMessagesToLog();

}  // namespace platform
