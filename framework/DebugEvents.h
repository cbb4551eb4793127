// Debug events with one or two values, fired on the framework's event source.
#pragma once

#include "framework/interfaces/KyrEvents.h"

// An event record: the code, then the values whose address the event carries.
struct ZELDebugEventRecord {
    ULONG code;
    KYREventWord values[2];

    ZELDebugEventRecord(ULONG eventCode, KYREventWord a) : code(eventCode), values{a, 0} {}
    ZELDebugEventRecord(ULONG eventCode, KYREventWord a, KYREventWord b) : code(eventCode), values{a, b} {}
};

// Each fires the code of its name's last digit (0x80030001, 0x80030005, 0x80030007, 0x80030006) when the
// framework offers its event source.
void ZELDebugEvent1(KYREventWord a, KYREventWord b);
void ZELDebugEvent5(KYREventWord a, KYREventWord b);
void ZELDebugEvent7(KYREventWord a, KYREventWord b);
void ZELDebugEvent6(KYREventWord a);
