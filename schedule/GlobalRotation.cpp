// The transmitter rotation: which scheduled document and transmitter is current, and which comes next.
#include "schedule/HwTypeProxyBase.h"
#include "schedule/VexilHoroGlobal.h"

namespace VexilHorolan {

namespace {
// Takes count off once and falls back to 0 if that is not enough: index 4 of 3 gives 1, index 2 of
// 1 gives 0. Negative values pass through, so callers check for them.
int Wrap(int index, int count) {
    if (index >= count)
        index -= count;
    if (index >= count)
        index = 0;
    return index;
}
} // namespace

int VexilHoroGlobal::CurrentTxNumber() const {
    if (hwKind != HwPod || currentTx < 0 || currentTx >= txList.Count())
        return 0;
    return txList.GetAt(currentTx) + 1;
}

int VexilHoroGlobal::NextTxIndex() const {
    const int count = txList.Count();
    // Right after a start currentTx is -1, which makes the first entry the next one.
    const int index = Wrap(currentTx + 1, count);
    return count > 0 && index >= 0 && index < count ? index : 0;
}

int VexilHoroGlobal::NextTx() const {
    return txList.SlotIndexAt(NextTxIndex());
}

int VexilHoroGlobal::NextTxNumber() const {
    return hwKind == HwPod ? txList.GetAt(NextTxIndex()) + 1 : 0;
}

int VexilHoroGlobal::AfterNextTxNumber() const {
    if (hwKind != HwPod)
        return 0;
    const int count = txList.Count();
    const int index = Wrap(currentTx + 2, count);
    return count > 0 && index >= 0 && index < count ? txList.GetAt(index) + 1 : 0;
}

// True means that the new position is the last. With three entries, 1 goes to 2 and gives true,
// then 2 goes to 3, wraps to 0 and gives false. SetState writes currentTx, so both tests see the
// new position.
bool VexilHoroGlobal::AdvanceTx() {
    const int count = txList.Count();
    SetState(running, currentTx + 1);
    if (currentTx == count)
        SetState(running, 0);
    return currentTx + 1 == count;
}

bool VexilHoroGlobal::TxStatusIsUnknown(int tx) {
    return GetTxStatus(tx) == TxUnknown;
}

bool VexilHoroGlobal::TxStatusIsCritical(int tx) {
    return GetTxStatus(tx) == TxBatteryCritical;
}

} // namespace VexilHorolan
