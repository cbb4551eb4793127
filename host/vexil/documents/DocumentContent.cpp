/*
 * Builds the default set-up of Channel 1 to Channel 4 and resolves channel intervals, using the
 * document's for an unknown channel or non-positive interval.
 */
#include "host/vexil/documents/DocumentContent.h"

DocumentSetup DocumentSetup::Default() {
    DocumentSetup setup;
    for (int channel = 1; channel <= 4; ++channel)
        setup.channels.push_back({L"Channel " + std::to_wstring(channel)});
    return setup;
}

double DocumentSetup::ChannelInterval(size_t channel) const {
    return channel < channels.size() && channels[channel].interval > 0 ? channels[channel].interval
                                                                       : interval;
}
