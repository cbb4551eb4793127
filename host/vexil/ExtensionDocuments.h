// The extension documents of one host document: each document class that an extension registered with
// the framework makes one for it, kept under the class's message class id.
#pragma once

#include "framework/interfaces/KyrCustomDocuments.h"

#include <utility>
#include <vector>

class ExtensionDocuments {
public:
    ExtensionDocuments() = default;
    ~ExtensionDocuments() { CloseAll(); }
    ExtensionDocuments(const ExtensionDocuments&) = delete;
    ExtensionDocuments& operator=(const ExtensionDocuments&) = delete;

    // Asks every registered document class for its document of the host document.
    void CreateFor(IUnknown* hostDocument);
    // The extension document under a key, without a reference; null when there is none.
    ICustomDocument* Find(ULONG key) const;
    const std::vector<std::pair<ULONG, ICustomDocument*>>& Documents() const { return documents_; }
    // Tells each document that its host document goes (Close) and lets go of it.
    void CloseAll();

private:
    std::vector<std::pair<ULONG, ICustomDocument*>> documents_;
};

// Lets every registered document class make its framework object, as the host does once the extensions
// have registered.
void InitializeDocumentClasses();
