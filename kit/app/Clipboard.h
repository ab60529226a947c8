#pragma once
// BClipboard: a named clipboard, shared by the user's kit applications.
// be_clipboard is the "system" one, which BApplication makes and deletes.
//
// The content is a message: each kind of data a field named by its MIME
// type, of B_MIME_TYPE ("text/plain" for text). It is used under the lock:
//
//     if (be_clipboard->Lock()) {
//         be_clipboard->Clear();
//         be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, length);
//         be_clipboard->Commit();
//         be_clipboard->Unlock();
//     }
//
// Lock brings the local copy (Data) up to date with what was last committed
// by anyone; changes to it stay local until Commit. Each commit counts one
// up (SystemCount); LocalCount is the count of the clip the local copy was
// taken from or committed as. Clear, Commit and Revert need the lock
// (B_NOT_ALLOWED otherwise) and Data gives nullptr without it.
//
// The clipboards live in the user's folder for the kit's applications
// ($XDG_RUNTIME_DIR/trellwick, else /tmp/trellwick-<uid>; mode 0700), so
// they last as long as the login session whether transient or not. The
// "system" clipboard is kept in step with the desktop's when the display
// has one (its "text/plain" data only). On this host a clip committed by
// another program has no DataSource: there are no messengers between
// programs. Watching for changes (StartWatching) is not offered.
#include <Locker.h>
#include <Messenger.h>
#include <SupportDefs.h>

#include <atomic>
#include <memory>
#include <string>

class BMessage;

namespace BPrivate {
class ClipboardStore;
class DesktopClipboard;
}  // namespace BPrivate

class BClipboard {
public:
	BClipboard(const char* name, bool transient = false);
	virtual ~BClipboard();

	const char* Name() const;

	uint32 LocalCount() const;
	uint32 SystemCount() const;

	// Nests on the thread that holds it; false when the clipboard was
	// deleted meanwhile.
	bool Lock();
	void Unlock();
	bool IsLocked() const;  // by the calling thread

	// Empties the local copy.
	status_t Clear();
	// Makes the local copy the clipboard's content for everyone. With
	// failIfChanged, only while nobody has committed since the local copy
	// was taken (B_ERROR otherwise, and nothing changes). B_NOT_ALLOWED
	// when the user's folder may not be used.
	status_t Commit();
	status_t Commit(bool failIfChanged);
	// Takes the local copy anew from the clipboard's content, dropping what
	// was not committed.
	status_t Revert();

	// The application that committed the content, when it is this
	// program's; an invalid messenger otherwise.
	BMessenger DataSource() const;
	BMessage* Data() const;

private:
	BClipboard(const BClipboard&) = delete;
	BClipboard& operator=(const BClipboard&) = delete;

	// Takes the content in, when it is another clip than the local one or
	// when forced to.
	void _Download(bool force);
	// The desktop's clipboard, for the "system" one while the display has
	// one.
	BPrivate::DesktopClipboard* _Desktop() const;

	std::string fName;
	BLocker fLock;
	std::unique_ptr<BPrivate::ClipboardStore> fStore;
	std::unique_ptr<BMessage> fData;
	std::atomic<uint32> fCount;
	std::atomic<int32> fSource;  // a process id
};

extern BClipboard* be_clipboard;
