// Events: sources that fire them, observers that receive them, and the records they carry.
#pragma once

#include "framework/interfaces/Guid.h"

struct IKYRObservable;

// Receives the events of the sources it subscribed to.
struct IObserver : IUnknown {
    // Registers this observer with the source for every event it wants; S_OK.
    virtual HRESULT STDMETHODCALLTYPE Subscribe(IKYRObservable* source) = 0;
    // One event: the source that fired it, its key, a value no observer reads, and the event's record.
    virtual HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, ULONG key, LONG_PTR reserved,
                                             const void* data) = 0;
};
KYR_DECLARE_IID(IObserver, "835651d3-8e34-48fe-8283-f7d11082c78c");

// An event source: the framework object, the command service, the document manager and host documents.
// A source keeps no reference on its observers; an observer that goes away is taken off every source by
// the event service.
struct IKYRObservable : IUnknown {
    // Notifies every observer registered for the key, in registration order.
    virtual HRESULT STDMETHODCALLTYPE Fire(ULONG key, const void* data) = 0;
    // Lets the observer subscribe itself to this source (its Subscribe is called).
    virtual HRESULT STDMETHODCALLTYPE AttachObserver(IObserver* observer) = 0;
    // Takes every registration of the observer off this source.
    virtual HRESULT STDMETHODCALLTYPE RemoveObserver(IObserver* observer) = 0;
    // Registers the observer for one key; registering the same pair twice registers it once.
    virtual HRESULT STDMETHODCALLTYPE AddObserver(IObserver* observer, ULONG key, LONG reserved) = 0;
};
KYR_DECLARE_IID(IKYRObservable, "1391133f-ec79-4a0b-a3fa-6f5d47c1188b");

// Event records. Every value of a record is pointer-sized, because several events carry the address of
// an object or a text in a value; a record of values is read the same way by every observer.
using KYREventWord = LONG_PTR;

struct KYRWordEvent {
    KYREventWord value;
};
struct KYRTwoWordsEvent {
    KYREventWord first;
    KYREventWord second;
};
struct KYRThreeWordsEvent {
    KYREventWord first;
    KYREventWord second;
    KYREventWord third;
};
struct KYRFiveWordsEvent {
    KYREventWord values[5];
};
struct KYRBoolEvent {
    BYTE value;
};
struct KYRDoubleEvent {
    double value;
};
struct KYRWordBoolEvent {
    KYREventWord value;
    BYTE flag;
};
// The sampling-status record: nine 32-bit values, the fifth a status code.
struct KYRRecord36 {
    ULONG values[9];
};
static_assert(sizeof(KYRRecord36) == 36);
