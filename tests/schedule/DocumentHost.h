// The stand-in host's services in the test's own process, on the host's virtual clock (which the library's
// clock reads too), with the module's document class registered: every data document the host makes gets
// its extension document through the host's own path. Like the host's, the application object and its
// services live as long as the program, since the framework keeps the services they register; each test
// closes the documents it opened.
#pragma once

#include "host/boxes/MessageBoxAnswerer.h"
#include "host/boxes/Utf8.h"
#include "host/vexil/Application.h"
#include "host/vexil/HostServices.h"
#include "schedule/Document.h"
#include "utility/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DocumentHost : public testing::Test {
protected:
    DocumentHost();
    ~DocumentHost() override;

    DataDocument* NewDocument();
    // The extension document of a host document; null when it has none.
    static VexilHorolan::Document* ExtensionOf(DataDocument* document);
    // Samples for that many seconds of the host's clock; the recording ends by itself.
    void Record(DataDocument* document, double seconds);
    // The texts of the document's comments, as "<record> <offset> <text>".
    static std::vector<std::string> Comments(DataDocument* document);
    // "<date> <time of day>" of the clock's reading that many seconds ago.
    static std::wstring Moment(double secondsAgo = 0.0);

    HostClock& clock = HostClock::Instance();
    Application& application;
    HostServices* services;
    std::vector<std::string> boxes;
    MessageBoxAnswerer answerer{[this](const MessageBoxAnswerer::Box& box) {
        boxes.push_back(Utf8(box.caption) + ": " + Utf8(box.text));
    }};

private:
    ZEL::ClockFunction previousClock_;
};
