/*
 * Keeps one channel selection in step with the ticks in the list, the combo's text and what
 * callers read. selection_ is the master copy; unless it is every channel, channels_ limits it to
 * the existing channels when it is shown or handed out. Ticks change it through SetChecked and
 * typed text through TakeOverTypedText, while ShowSelection carries it back to the text and the
 * ticks. editTimer_ and textEdited_ record typing that has not been taken over yet. Without a
 * window the titles are only stored, and SetupWindow builds the list from them.
 */
#include "controls/ChannelPicker.h"
#include "controls/ChannelSetText.h"
#include "owl/WindowEvents.h"

#include <string>

namespace ZELControls {

DEFINE_RESPONSE_TABLE1(ChannelPicker, CheckBoxCombo) = {
    EV_NOTIFY_AT_CHILD(CBN_EDITCHANGE, EvEditChange),
    EV_NOTIFY_AT_CHILD(CBN_DROPDOWN, CommitPendingText),
    EV_NOTIFY_AT_CHILD(CBN_KILLFOCUS, CommitPendingText),
    EV_WM_TIMER,
    END_RESPONSE_TABLE,
};

namespace {
// What is read of the edit field, terminator included.
const int TypedTextCapacity = 300;
} // namespace

ChannelPicker::ChannelPicker(OWL::TWindow* parent, int id, int x, int y, int w, int h, OWL::TModule* module)
    : CheckBoxCombo(parent, id, x, y, w, h, module) {}

ChannelPicker::ChannelPicker(OWL::TWindow* parent, int resourceId, OWL::TModule* module)
    : CheckBoxCombo(parent, resourceId, module) {}

ChannelPicker::~ChannelPicker() = default;

std::unique_ptr<ChannelPicker> CreateChannelPicker(const ChannelTitles* titles, OWL::TWindow* parent, int id,
                                                   int x, int y, int w, int h) {
    auto picker = std::make_unique<ChannelPicker>(parent, id, x, y, w, h);
    if (titles)
        picker->SetChannelTitles(*titles);
    return picker;
}

std::unique_ptr<ChannelPicker> CreateChannelPicker(const ChannelTitles* titles, OWL::TWindow* parent,
                                                   int resourceId) {
    auto picker = std::make_unique<ChannelPicker>(parent, resourceId);
    if (titles)
        picker->SetChannelTitles(*titles);
    return picker;
}

void ChannelPicker::SetupWindow() {
    CheckBoxCombo::SetupWindow();
    if (!titles_.empty())
        RebuildList();
}

// channels_ stays as it was, so the text and GetSelection still go by the earlier channels until
// SetChannelTitles is called.
void ChannelPicker::SetChannelTitlesOnly(const ChannelTitles& titles) {
    titles_ = titles;
}

void ChannelPicker::SetChannelTitles(const ChannelTitles& titles) {
    titles_ = titles;
    // Selection bits of channels that are gone stay in selection_, hidden by this mask, and count
    // again if a later title list brings those channels back.
    channels_ = ZEL::Bitset();
    for (const auto& entry : titles_)
        channels_.Set(entry.first, true);
    if (Handle)
        RebuildList();
}

void ChannelPicker::RebuildList() {
    ClearList();
    ForgetSelectionFieldHeight();
    firstChannelEntry_ = -1;
    entryChannels_.clear();
    AddAllNoneEntries();
    for (const auto& [channel, title] : titles_) {
        // Channels count from 0 and the shown number from 1; 1ULL widens the sum so that the
        // highest unsigned channel does not wrap to 0.
        std::wstring text = std::to_wstring(channel + 1ULL) + L" " + title.c_str();
        int index = AddString(text.c_str());
        if (index < 0)
            break;
        if (firstChannelEntry_ < 0)
            firstChannelEntry_ = index;
        entryChannels_.push_back(channel);
    }
    ShowSelection();
    Invalidate(true);
}

long long ChannelPicker::ChannelOfEntry(int index) const {
    if (firstChannelEntry_ < 0 || index < firstChannelEntry_)
        return -1;
    // With the first channel entry at index 3, index 5 gives k = 2, the third element of
    // entryChannels_.
    size_t k = size_t(index - firstChannelEntry_);
    return k < entryChannels_.size() ? entryChannels_[k] : -1;
}

void ChannelPicker::ShowSelection() {
    MarkTextStale();
    UpdateText();
    // The item data is set directly, since SetChecked would alter selection_ and rebuild the text
    // for each entry.
    for (size_t k = 0; k < entryChannels_.size(); ++k)
        SetItemData(firstChannelEntry_ + int(k), selection_.Test(entryChannels_[k]) ? 1 : 0);
}

void ChannelPicker::GetSelection(ZEL::Bitset& selection) {
    if (textEdited_) {
        if (editTimer_ != -1) {
            KillTimer(EditTimerId);
            editTimer_ = -1;
        }
        TakeOverTypedText();
    }
    selection = selection_;
    if (selection.IsFull()) {
        selection.SetAll();
        return;
    }
    selection &= channels_;
}

void ChannelPicker::SetSelection(const ZEL::Bitset& selection) {
    selection_ = selection;
    ShowSelection();
}

void ChannelPicker::GetCheckedChannels(ZEL::Bitset& channels) const {
    channels = ZEL::Bitset();
    for (int i = firstChannelEntry_ < 0 ? 0 : firstChannelEntry_, count = GetCount(); i < count; ++i) {
        long long channel = ChannelOfEntry(i);
        if (channel >= 0 && IsChecked(i))
            channels.Set(unsigned(channel), true);
    }
}

int ChannelPicker::SetChecked(int index, bool state, bool notify) {
    long long channel = ChannelOfEntry(index);
    if (channel >= 0)
        selection_.Set(unsigned(channel), state);
    // With channels 0 to 2 and a selection of 0 and 1, ticking 2 makes chosen equal to channels_,
    // and the selection widens to every channel.
    if (tickAllSelectsEvery_ && state) {
        ZEL::Bitset chosen = channels_;
        chosen &= selection_;
        if (chosen == channels_)
            selection_.SetAll();
    }
    // selection_ has to be up to date here, because the base call may notify the parent and calls
    // UpdateText, which formats selection_.
    return CheckBoxCombo::SetChecked(index, state, notify);
}

void ChannelPicker::SetAllChecked(bool state) {
    selection_ = ZEL::Bitset();
    if (state)
        selection_.SetAll();
    ShowSelection();
    NotifyParent();
}

void ChannelPicker::UpdateText() {
    if (IsTextCurrent())
        return;
    ZEL::Bitset shown = selection_;
    // Unticking one channel of a full selection leaves the bits of channels that do not exist set.
    // The mask keeps them out of the text: with channels 0 to 4 and 1 unticked, it reads 1,3-5.
    if (!shown.IsFull())
        shown &= channels_;
    SetDisplayText(FormatChannelSet(shown, true));
}

ZEL::String ChannelPicker::FormatChannelSet(const ZEL::Bitset& set, bool useListSeparator) {
    return FormatChannelList(set, useListSeparator ? UserListSeparator().c_str() : L",", AllChannelsText());
}

ZEL::Bitset ChannelPicker::ParseChannelSet(const ZEL::String& text) {
    return ParseChannelList(text, UserListSeparator().c_str(), AllChannelsText());
}

void ChannelPicker::EvEditChange() {
    KillTimer(EditTimerId);
    editTimer_ = INT_PTR(SetTimer(EditTimerId, EditDelay));
    textEdited_ = true;
}

void ChannelPicker::CommitPendingText() {
    if (editTimer_ == -1)
        return;
    INT_PTR pending = editTimer_;
    editTimer_ = -1;
    if (pending == INT_PTR(EditTimerId)) {
        KillTimer(EditTimerId);
        TakeOverTypedText();
    }
}

void ChannelPicker::EvTimer(UINT timerId) {
    editTimer_ = -1;
    if (timerId != EditTimerId) {
        DefaultProcessing();
        return;
    }
    // A window timer repeats until it is killed.
    KillTimer(EditTimerId);
    TakeOverTypedText();
}

void ChannelPicker::TakeOverTypedText() {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Cleared before the parent is notified, so that a GetSelection call from its handler does not
    // read the edit field again.
    textEdited_ = false;
    if (!GetComboBoxInfo(Handle, &info) || !info.hwndItem)
        return;
    // The edit field itself: the combo's own text is the selection as last shown, not what was typed.
    wchar_t typed[TypedTextCapacity] = {};
    ::GetWindowTextW(info.hwndItem, typed, TypedTextCapacity);
    selection_ = ParseChannelSet(typed);
    ShowSelection();
    Invalidate(true);
    NotifyParent();
}

} // namespace ZELControls
