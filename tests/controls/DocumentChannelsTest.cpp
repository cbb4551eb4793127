// The channels of a host document: their count and titles, also when the document answers badly.
#include "controls/DocumentChannels.h"
#include "tests/controls/FakeDataDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ZELControls;

namespace {

// Turns the titles into a plain list and checks on the way that the channels run 0, 1, 2 without a
// gap, which comparing the texts alone would not show.
std::vector<std::wstring> TitlesOf(const ChannelTitles& titles) {
    std::vector<std::wstring> texts;
    unsigned expected = 0;
    for (const auto& [channel, title] : titles) {
        EXPECT_EQ(channel, expected++);
        texts.push_back(title.c_str());
    }
    return texts;
}

TEST(DocumentChannels, EveryChannelHasItsTitle) {
    FakeDataDocument document;
    document.ChannelCount = 3;
    document.Titles = {L"Heart", L"Lung", L"Temp"};
    EXPECT_EQ(TitlesOf(GetDocumentChannelTitles(&document)),
              (std::vector<std::wstring>{L"Heart", L"Lung", L"Temp"}));
    EXPECT_EQ(CountDocumentChannels(&document), 3u);
    EXPECT_EQ(document.CollectionReferences, 0) << "the collection is released";
}

TEST(DocumentChannels, ADocumentWithoutChannelsCountsAsOne) {
    FakeDataDocument document;
    document.Titles = {L"Only"};
    // Both counts come with S_OK, so it is the value itself that has to be replaced by one.
    // Channel 0 is still asked for its title.
    for (LONG count : {0L, -5L}) {
        document.ChannelCount = count;
        EXPECT_EQ(TitlesOf(GetDocumentChannelTitles(&document)), std::vector<std::wstring>{L"Only"}) << count;
    }
    document.ChannelCount = 4;
    // The document writes the 4 and fails all the same; the result decides, so the answer is 1.
    document.CountResult = E_FAIL;
    EXPECT_EQ(GetDocumentChannelCount(&document), 1u);
    EXPECT_EQ(CountDocumentChannels(nullptr), 1u);
    EXPECT_EQ(TitlesOf(GetDocumentChannelTitles(nullptr)), std::vector<std::wstring>{L""});
}

TEST(DocumentChannels, AnImpossibleCountIsCutToTheMostADocumentHolds) {
    FakeDataDocument document;
    document.Titles = {L"Heart"};
    // Uncut, this count would ask the document for 2147483647 titles.
    document.ChannelCount = 0x7FFFFFFF;
    ASSERT_EQ(GetDocumentChannelCount(&document), MaxDocumentChannels);
    const ChannelTitles titles = GetDocumentChannelTitles(&document);
    ASSERT_EQ(titles.size(), size_t(MaxDocumentChannels));
    EXPECT_EQ(std::wstring(titles.at(0).c_str()), L"Heart");
    // A count exactly at the limit passes unchanged.
    document.ChannelCount = LONG(MaxDocumentChannels);
    EXPECT_EQ(CountDocumentChannels(&document), MaxDocumentChannels);
}

TEST(DocumentChannels, TitlesTheDocumentDoesNotGiveAreEmpty) {
    FakeDataDocument document;
    document.ChannelCount = 3;
    // Channel 1 answers success without a title and channel 2 lies past the list and fails. Both
    // keep their place with an empty text.
    document.Titles = {L"Heart", nullptr};
    EXPECT_EQ(TitlesOf(GetDocumentChannelTitles(&document)), (std::vector<std::wstring>{L"Heart", L"", L""}));

    // One answer is an error, the other is success with a null collection. The count comes from a
    // separate call, so there are still three channels.
    for (auto channels : {FakeDataDocument::Fails, FakeDataDocument::Null}) {
        document.Channels = channels;
        EXPECT_EQ(TitlesOf(GetDocumentChannelTitles(&document)), (std::vector<std::wstring>{L"", L"", L""}));
        EXPECT_EQ(CountDocumentChannels(&document), 3u);
    }
    EXPECT_EQ(document.CollectionReferences, 0);
}

} // namespace
