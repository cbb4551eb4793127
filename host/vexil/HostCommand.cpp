/*
 * Answers for one command by combining its own flags with what its handler says. The flags are
 * tested first, so a command disabled by them never asks the handler. Execute does not look at the
 * enabled state; a caller that cares has to ask IsEnabled before.
 */
#include "host/vexil/HostCommand.h"
#include "framework/OutValue.h"
#include "host/vexil/CommandService.h"

namespace {

// Takes the state a handler reports.
class StateSink final : public ZEL::StaticObject<IKYRCommandState> {
public:
    bool answered = false;
    bool enabled = true;

    HRESULT STDMETHODCALLTYPE SetState(VARIANT_BOOL state) override {
        answered = true;
        enabled = state != VARIANT_FALSE;
        return S_OK;
    }
};

} // namespace

HostCommand::HostCommand(CommandService& service, ULONG id, const Texts& texts, ULONG flags,
                         IUnknown* handler)
    : service_(&service), id_(id), texts_(texts), flags_(flags) {
    // A handler without IKYRCommandHandler leaves handler_ null, as if none had been given.
    if (handler)
        handler->QueryInterface(KYR::IidOf<IKYRCommandHandler>(), reinterpret_cast<void**>(&handler_));
}

HostCommand::~HostCommand() {
    if (handler_)
        handler_->Release();
}

HRESULT STDMETHODCALLTYPE HostCommand::GetId(ULONG* id) {
    return HandOutValue(id_, id);
}

HRESULT STDMETHODCALLTYPE HostCommand::GetFlags(ULONG* flags) {
    return HandOutValue(flags_, flags);
}

HRESULT STDMETHODCALLTYPE HostCommand::ChangeFlags(ULONG set, ULONG clear) {
    // Clearing comes last, so a bit in both masks ends up off: flags 1, set 6, clear 2 gives 5.
    flags_ = (flags_ | set) & ~clear;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HostCommand::Remove() {
    if (service_)
        service_->Remove(*this);
    return S_OK;
}

bool HostCommand::IsEnabled() const {
    if (flags_ & KYR::CommandDisabled)
        return false;
    if (!handler_)
        return true;
    StateSink state;
    HRESULT answer = handler_->QueryState(id_, &state);
    // Disabled needs a clear answer: S_OK and a SetState call with VARIANT_FALSE.
    return answer != S_OK || !state.answered || state.enabled;
}

bool HostCommand::Execute() const {
    return handler_ && SUCCEEDED(handler_->Execute(id_));
}
