/*
 * Keeps a local message in step with a store shared between programs, and with the desktop's
 * clipboard for the one named "system". The outermost Lock calls _Download, which first moves new
 * desktop text into the store and then replaces the local copy if the store's count differs.
 * Commit goes the other way: it flattens the local copy into the store, then publishes its plain
 * text to the desktop. fCount and fSource record which clip the local copy corresponds to and
 * which process wrote it.
 */
#include <Clipboard.h>

#include <Application.h>
#include <Message.h>
#include <TypeConstants.h>

#include "ClipboardStore.h"
#include "DesktopClipboard.h"
#include "DisplayHost.h"

#include <unistd.h>

BClipboard* be_clipboard = nullptr;

namespace {

constexpr const char* kTextType = "text/plain";

// Gives an empty string when the message cannot be flattened; _Download reads an empty clip as an
// empty message.
std::string Flattened(const BMessage& message)
{
	ssize_t size = message.FlattenedSize();
	std::string bytes(size > 0 ? size_t(size) : 0, '\0');
	if (size <= 0 || message.Flatten(bytes.data(), size) != B_OK)
		return std::string();
	return bytes;
}

// The flattened form says how long it is; the bytes must be all of it
// (Unflatten would read past fewer, and more is no clip the store wrote).
bool Unflattened(const std::string& bytes, BMessage* message)
{
	constexpr size_t kHeaderSize = 20;
	if (bytes.size() < kHeaderSize)
		return false;
	uint32 fieldsSize = 0;
	// Bytes 16 to 19 hold the size of the fields, lowest byte first: 2C 01 00 00 gives 300, so the
	// whole must be 320 bytes long. The uint8 cast keeps bytes above 127 from being sign-extended.
	for (int i = 3; i >= 0; i--)
		fieldsSize = (fieldsSize << 8) | uint8(bytes[16 + size_t(i)]);
	return fieldsSize == bytes.size() - kHeaderSize && message->Unflatten(bytes.data()) == B_OK;
}

}  // namespace

BClipboard::BClipboard(const char* name, bool /*transient*/)
	: fName(name != nullptr ? name : ""),
	  fLock("clipboard"),
	  fStore(std::make_unique<BPrivate::ClipboardStore>(fName)),
	  fData(std::make_unique<BMessage>()),
	  fCount(0),
	  fSource(0)
{
}

BClipboard::~BClipboard() = default;

const char* BClipboard::Name() const
{
	return fName.c_str();
}

uint32 BClipboard::LocalCount() const
{
	return fCount;
}

uint32 BClipboard::SystemCount() const
{
	return fStore->Read().count;
}

bool BClipboard::Lock()
{
	if (!fLock.Lock())
		return false;
	// Only the outer lock: changes made under it are not to be lost to a
	// nested one.
	if (fLock.CountLocks() == 1)
		_Download(false);
	return true;
}

void BClipboard::Unlock()
{
	fLock.Unlock();
}

bool BClipboard::IsLocked() const
{
	return fLock.IsLocked();
}

status_t BClipboard::Clear()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	fData->MakeEmpty();
	return B_OK;
}

status_t BClipboard::Commit()
{
	return Commit(false);
}

status_t BClipboard::Commit(bool failIfChanged)
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	uint32 count = 0;
	// Passing fCount makes the write depend on the store still being at that count; nullopt writes
	// regardless. After a failure the local copy, fCount and fSource stay as they were, so the
	// caller can Revert or try again.
	status_t status = fStore->Write(Flattened(*fData), getpid(),
		failIfChanged ? std::optional<uint32>(fCount) : std::nullopt, &count);
	if (status != B_OK)
		return status;
	fCount = count;
	fSource = getpid();
	const void* text = nullptr;
	ssize_t length = 0;
	BPrivate::DesktopClipboard* desktop = _Desktop();
	if (desktop != nullptr && fData->FindData(kTextType, B_MIME_TYPE, &text, &length) == B_OK)
		desktop->Publish(std::string(static_cast<const char*>(text), size_t(length)));
	return B_OK;
}

status_t BClipboard::Revert()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	_Download(true);
	return B_OK;
}

BMessenger BClipboard::DataSource() const
{
	return fSource == getpid() && be_app != nullptr ? be_app_messenger : BMessenger();
}

BMessage* BClipboard::Data() const
{
	// The message stays the clipboard's own. _Download overwrites it in place, so a pointer kept
	// past Unlock may show other content later.
	return IsLocked() ? fData.get() : nullptr;
}

void BClipboard::_Download(bool force)
{
	BPrivate::ClipboardClip clip = fStore->Read();
	if (BPrivate::DesktopClipboard* desktop = _Desktop()) {
		if (std::optional<std::string> text = desktop->TakeNew()) {
			BMessage taken;
			taken.AddData(kTextType, B_MIME_TYPE, text->data(), ssize_t(text->size()));
			std::string bytes = Flattened(taken);
			// Desktop text becomes an ordinary clip with a count of its own, so other programs see
			// it as well. Source 0 stands for no kit process, which makes DataSource invalid.
			if (fStore->Write(bytes, 0, std::nullopt, &clip.count) == B_OK) {
				clip.source = 0;
				clip.message = bytes;
			}
		}
	}
	// With an unchanged count the local copy is left alone, so edits not committed before an
	// Unlock are still there at the next Lock. Revert forces its way past this.
	if (!force && clip.count == fCount)
		return;
	// A clip that cannot be read leaves the local copy empty, yet its count is still taken below,
	// so the next Lock does not try it again.
	if (clip.message.empty() || !Unflattened(clip.message, fData.get()))
		*fData = BMessage();
	fCount = clip.count;
	fSource = clip.source;
}

BPrivate::DesktopClipboard* BClipboard::_Desktop() const
{
	// A program that has shown no window has not opened the display, and
	// the clipboard does not open it.
	if (fName != "system" || be_app == nullptr || be_app->_OpenedDisplay() == nullptr)
		return nullptr;
	return be_app->_OpenedDisplay()->Clipboard();
}
