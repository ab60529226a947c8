#pragma once
// Thread ids of our own: small positive integers, given to a thread the first
// time it asks (find_thread) or, for a looper's thread, chosen before the
// thread starts so that Run can return it.
#include <SupportDefs.h>

namespace BPrivate {

thread_id NewThreadId();
// Called first thing on a new thread with the id chosen for it.
void AdoptThreadId(thread_id id);

}  // namespace BPrivate
