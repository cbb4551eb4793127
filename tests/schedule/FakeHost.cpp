/*
 * Supplies the enumerations and lookups of the fake host objects. EnumValues and EnumDocuments
 * copy what they need into an enumerator, so later changes to the store or the manager's list do
 * not disturb a walk already begun. The enumerators live on the heap and delete themselves with
 * their last reference, unlike the objects built on Counted, which the test owns. The application
 * gives out its manager and store with a reference added for the caller.
 */
#include "tests/schedule/FakeHost.h"
#include "utility/String.h"

#include <algorithm>

namespace {

class SettingsEnum final : public IKYRSettingsEnum {
public:
    explicit SettingsEnum(std::vector<std::pair<std::wstring, std::wstring>> pairs)
        : pairs_(std::move(pairs)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    // At the end only the result says so: S_FALSE comes back and both out pointers keep their old
    // values.
    HRESULT STDMETHODCALLTYPE Next(ZEL::IZELString** name, ZEL::IZELString** value) override {
        if (next_ == pairs_.size())
            return S_FALSE;
        *name = ZEL::String(pairs_[next_].first.c_str()).GetInterface();
        *value = ZEL::String(pairs_[next_].second.c_str()).GetInterface();
        ++next_;
        return S_OK;
    }

private:
    std::vector<std::pair<std::wstring, std::wstring>> pairs_;
    size_t next_ = 0;
    // The first reference belongs to whoever receives the enumerator, so a single Release deletes
    // it.
    LONG refs_ = 1;
};

class DocumentEnum final : public IKYREnumDocuments {
public:
    explicit DocumentEnum(std::vector<FakeDocument*> documents) : documents_(std::move(documents)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }
    // Hands over one document a call, however many are asked for, with a reference that the caller
    // must release.
    HRESULT STDMETHODCALLTYPE Next(ULONG, IHostDocumentView** document, ULONG* fetched) override {
        if (next_ == documents_.size()) {
            *document = nullptr;
            *fetched = 0;
            return S_FALSE;
        }
        *document = documents_[next_++];
        (*document)->AddRef();
        *fetched = 1;
        return S_OK;
    }

private:
    std::vector<FakeDocument*> documents_;
    size_t next_ = 0;
    LONG refs_ = 1;
};

} // namespace

HRESULT STDMETHODCALLTYPE FakeSettingsStore::SetValue(ZEL::IZELString* name, ZEL::IZELString* value) {
    const std::wstring key = ZEL::String(name).c_str();
    values[key] = ZEL::String(value).c_str();
    // A name set twice appears twice here but once in values, with its last value.
    written.push_back(key);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeSettingsStore::EnumValues(ZEL::IZELString* key, IKYRSettingsEnum** result) {
    // The added backslash keeps similar keys apart: under "zel\Horolan" the name
    // "zel\Horolan\record" comes back as "record", while "zel\Horolan2\record" does not match.
    const std::wstring prefix = std::wstring(ZEL::String(key).c_str()) + L"\\";
    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (const auto& [name, value] : values) {
        if (name.compare(0, prefix.size(), prefix) == 0)
            pairs.emplace_back(name.substr(prefix.size()), value);
    }
    *result = pairs.empty() ? nullptr : new SettingsEnum(std::move(pairs));
    return *result ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE FakeDocument::RemoveObserver(IObserver* observer) {
    // Takes out every entry of this observer; one that was never attached changes nothing.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeDocumentManager::EnumDocuments(IKYREnumDocuments** result) {
    *result = new DocumentEnum(documents);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE FakeApplication::GetDocumentManager(IKYRDocumentManager** result) {
    *result = manager;
    if (manager)
        manager->AddRef();
    return manager ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE FakeApplication::GetSettingsStore(IKYRSettingsStore** result) {
    *result = store;
    if (store)
        store->AddRef();
    return store ? S_OK : E_FAIL;
}
