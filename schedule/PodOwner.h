// The pod owner: the data document whose user talks to the pod now (the running schedule, or the battery
// test of the windows), and that document's device. Both are identities only and hold no reference.
#pragma once

struct IHostDataDocument;

namespace VexilHorolan {

// Takes the pod for document when nobody owns it.
void ClaimPodOwner(IHostDataDocument* document);
// Gives the pod back: each of the two identities is cleared when it is document's.
void ReleasePodOwner(IHostDataDocument* document);
bool IsPodOwnerFree();
bool IsPodOwnerOrFree(IHostDataDocument* document);

} // namespace VexilHorolan
