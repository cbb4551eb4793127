/*
 * Each function builds a record on the stack and passes its code and the address of its values,
 * which is valid only during the call.
 */
#include "framework/DebugEvents.h"
#include "framework/FrameworkAccess.h"

namespace {

void FireRecord(const ZELDebugEventRecord& record) {
    if (IKYRObservable* events = ZELGetDebugService())
        events->Fire(record.code, record.values);
}

} // namespace

void ZELDebugEvent1(KYREventWord a, KYREventWord b) {
    FireRecord({0x80030001, a, b});
}

void ZELDebugEvent5(KYREventWord a, KYREventWord b) {
    FireRecord({0x80030005, a, b});
}

void ZELDebugEvent7(KYREventWord a, KYREventWord b) {
    FireRecord({0x80030007, a, b});
}

// The second value of this record is 0.
void ZELDebugEvent6(KYREventWord a) {
    FireRecord({0x80030006, a});
}
