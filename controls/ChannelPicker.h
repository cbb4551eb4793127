// A check-box combo for choosing channels of a host data document.
//
// Each channel is an entry "<number> <title>", after the all and none entries and a separator. The
// selection is a bit set (bit j = channel j), shown as compact text such as 1-3,5 with channels counted
// from 1, or as the host's text for every channel; a selection of every channel also covers channels that
// appear later. The user ticks entries in the list or types such a text into the edit field, which is
// taken over two seconds after the last keystroke, when the list opens, when the combo loses the focus,
// or when the selection is asked for.
#pragma once

#include "controls/CheckBoxCombo.h"
#include "controls/DocumentChannels.h"
#include "utility/Bitset.h"

#include <memory>
#include <vector>

namespace ZELControls {

class ChannelPicker : public CheckBoxCombo {
public:
    // The timer that takes over typed text, and its delay.
    static constexpr UINT_PTR EditTimerId = 1;
    static constexpr UINT EditDelay = 2000;

    ChannelPicker(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module = nullptr);
    ChannelPicker(OWL::TWindow* parent, int resourceId, OWL::TModule* module = nullptr);
    ~ChannelPicker() override;

    // Keeps the titles, takes their keys as the channels and rebuilds the list; the selection stays.
    void SetChannelTitles(const ChannelTitles& titles);
    // Keeps the titles without touching the list.
    void SetChannelTitlesOnly(const ChannelTitles& titles);

    // Every channel (all bits), or the chosen channels among the existing ones.
    void GetSelection(ZEL::Bitset& selection);
    // Shows the selection and ticks the entries of its channels, without notifying.
    void SetSelection(const ZEL::Bitset& selection);
    bool IsEverySelected() const { return selection_.IsFull(); }
    // The channels of the ticked entries.
    void GetCheckedChannels(ZEL::Bitset& channels) const;
    // With the flag set, ticking the last unticked channel selects every channel.
    void SetTickAllSelectsEvery(bool value) { tickAllSelectsEvery_ = value; }

    // The set as text, with "," or the user's list separator between runs.
    static ZEL::String FormatChannelSet(const ZEL::Bitset& set, bool useListSeparator);
    // A typed text as a set, read with the user's list separator.
    static ZEL::Bitset ParseChannelSet(const ZEL::String& text);

    int SetChecked(int index, bool state, bool notify) override;
    void SetAllChecked(bool state) override;
    void UpdateText() override;

protected:
    // Builds the list from the titles given before the window existed.
    void SetupWindow() override;

    void EvEditChange();
    void CommitPendingText();
    void EvTimer(UINT timerId);

    DECLARE_RESPONSE_TABLE(ChannelPicker);

private:
    void RebuildList();
    // Rebuilds the text and sets every channel entry's check state from the selection.
    void ShowSelection();
    // Reads the edit field, makes its text the selection and notifies the parent.
    void TakeOverTypedText();
    // The channel of a combo index, or -1 for an index that is not a channel entry.
    long long ChannelOfEntry(int index) const;

    ChannelTitles titles_;
    int firstChannelEntry_ = -1;
    // The channel of each channel entry, in list order.
    std::vector<unsigned> entryChannels_;
    ZEL::Bitset channels_;
    ZEL::Bitset selection_;
    INT_PTR editTimer_ = -1;
    bool textEdited_ = false;
    bool tickAllSelectsEvery_ = false;
};

// A picker made with the matching constructor, with the titles when they are given.
std::unique_ptr<ChannelPicker> CreateChannelPicker(const ChannelTitles* titles, OWL::TWindow* parent, int id,
                                                   int x, int y, int w, int h);
std::unique_ptr<ChannelPicker> CreateChannelPicker(const ChannelTitles* titles, OWL::TWindow* parent,
                                                   int resourceId);

} // namespace ZELControls
