// The host's data document as the schedule calls it: sampling, comments, its data source with records
// and channels, its view and window, and its file status.
#pragma once

#include "framework/interfaces/Guid.h"

struct IHostDataSource;
struct IHostRecordingHardware;
struct IHostChannelList;
namespace ZEL {
struct IZELString;
}

// A place in the data: a sample of a record, both counted from 0.
struct HostDataPosition {
    LONG sampleOffset;
    LONG recordIndex;
};

struct IHostDataDocument : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPartA(IUnknown** part) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDataSource(IHostDataSource** source) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPartB(IUnknown** part) = 0;
    // Starts a new record and samples for that many seconds; the host then stops by itself.
    virtual HRESULT STDMETHODCALLTYPE StartSampling(double seconds) = 0;
    virtual HRESULT STDMETHODCALLTYPE StopSampling() = 0;
    // Channel -1 is every channel.
    virtual HRESULT STDMETHODCALLTYPE AddComment(ULONG flags, LONG channel, HostDataPosition position,
                                                 ZEL::IZELString* text, ULONG typeId, ULONG style) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRecordingHardware(IHostRecordingHardware** hardware) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPartC(IUnknown** part) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelList(IHostChannelList** channels) = 0;
};
KYR_DECLARE_IID(IHostDataDocument, "042730e0-4d85-404f-b64c-a95940eba728");

// Second interfaces of host sub-objects that the child-document base keeps for derived classes; the
// system calls none of their operations.
struct IHostDataSourceAux : IUnknown {};
KYR_DECLARE_IID(IHostDataSourceAux, "8ef80760-6c4e-4f62-810c-e42b6a2e2540");
struct IHostPartAAux : IUnknown {};
KYR_DECLARE_IID(IHostPartAAux, "6f722ad9-70be-46e2-87db-7078df4acde9");
struct IHostPartB : IUnknown {};
KYR_DECLARE_IID(IHostPartB, "8437885a-c9be-4c1f-909d-9831016175a7");

// Record selectors: a record index; -1 the last record; -2 the document's set-up for the next record.
struct IHostDataSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRecordCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSampleCount(LONG record, LONGLONG* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG record, double* seconds) = 0;
};
KYR_DECLARE_IID(IHostDataSource, "fb147c21-3c18-47cc-8e0a-5e1663c40f34");

struct IHostRecordPosition : IUnknown {
    // The position of the last sample of a record.
    virtual HRESULT STDMETHODCALLTYPE GetRecordEnd(LONG reserved, LONG record, HostDataPosition* end) = 0;
};
KYR_DECLARE_IID(IHostRecordPosition, "1c7f5892-4b34-4a4c-8c09-d624a942d08f");

struct IHostComment : IUnknown {
    // value: the comment's sample offset in its record.
    virtual HRESULT STDMETHODCALLTYPE GetInfo(LONG* channel, LONG* value, ZEL::IZELString** text) = 0;
};
KYR_DECLARE_IID(IHostComment, "1483c728-a784-40ff-9137-23978c5acc31");

struct IHostCommentEnum : IUnknown {
    // S_OK while it gives a comment (with a reference for the caller), S_FALSE at the end.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, ULONG reserved, IHostComment** comment,
                                           ULONG* fetched) = 0;
};
KYR_DECLARE_IID(IHostCommentEnum, "1e030bc9-7412-4593-8a41-f3fc93bee365");

struct IHostCommentAccess : IUnknown {
    // The comments of one record from startOffset up to (not including) endOffset; channel -2 is any
    // channel, typeId 0 any type.
    virtual HRESULT STDMETHODCALLTYPE FindComments(LONG reserved, LONG channel, LONG startOffset, LONG record,
                                                   LONG endOffset, ULONG typeId,
                                                   IHostCommentEnum** comments) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryPosition(HostDataPosition position, IUnknown** object) = 0;
};
KYR_DECLARE_IID(IHostCommentAccess, "8d4378f3-49cc-42cf-8683-8c4412aa6b96");

struct IHostSamplingCheck : IUnknown {
    // ok is set when the document can sample; message says why not.
    virtual HRESULT STDMETHODCALLTYPE CanSample(BSTR* message, VARIANT_BOOL* ok) = 0;
};
KYR_DECLARE_IID(IHostSamplingCheck, "39ae9a79-d5e8-4b55-9adf-d4932f085873");

struct IHostChannelSampling : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG selector, LONG range, LONG channel,
                                                               double* seconds) = 0;
};
KYR_DECLARE_IID(IHostChannelSampling, "72114458-2dc9-4993-8859-083ec92dae1b");

struct IHostChannelList : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE IsChannelEnabled(LONG reserved, LONG channel,
                                                       VARIANT_BOOL* enabled) = 0;
};
KYR_DECLARE_IID(IHostChannelList, "ea71b873-a710-4271-abb1-9a8054af42e6");

// A host document as the document manager gives it out.
struct IHostDocumentView : IUnknown {
    // The extension object kept on this document under a key; S_FALSE and null when there is none.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(ULONG key, LONG reserved, IUnknown** extension) = 0;
    // An object that answers IHostFrameWindow.
    virtual HRESULT STDMETHODCALLTYPE GetFrameSite(IUnknown** site) = 0;
};
KYR_DECLARE_IID(IHostDocumentView, "f682fbfc-9926-4140-86a0-086b69e51eea");

struct IHostFrameWindow : IUnknown {
    // An object that answers IHostWindowObject.
    virtual HRESULT STDMETHODCALLTYPE GetWindowObject(IUnknown** window) = 0;
};
KYR_DECLARE_IID(IHostFrameWindow, "038c6d15-5b5b-48f5-9d9a-4344499da515");

struct IHostWindowObject : IUnknown {
    // The document's view window; its parent is the document's frame.
    virtual HRESULT STDMETHODCALLTYPE GetWindowHandle(HWND* window) = 0;
};
KYR_DECLARE_IID(IHostWindowObject, "7e2ef8d9-28a2-4ab0-9dcc-d4844f910e74");

struct IHostDocumentProperties : IUnknown {
    // An object that answers IHostFileStatus.
    virtual HRESULT STDMETHODCALLTYPE GetStatusObject(IUnknown** status) = 0;
};
KYR_DECLARE_IID(IHostDocumentProperties, "ed333cb3-fac0-4e99-bb31-095cf360b5f7");

// The file status of a data document; it answers IHostGlpStatus exactly when the file has GLP status or
// a signature.
struct IHostFileStatus : IUnknown {};
KYR_DECLARE_IID(IHostFileStatus, "e4f257e3-8605-4f02-9746-3a45918579e1");

struct IHostGlpStatus : IUnknown {};
KYR_DECLARE_IID(IHostGlpStatus, "cfb984bc-cff3-40c4-9b9e-fb22a4ade5d6");
