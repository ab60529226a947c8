/*
 * Turns a predicate into a list of matching entries found by walking folders on disk. The
 * predicate is either text set whole or a stack of strings that the Push calls fold together;
 * _Predicate decides which of the two counts. Fetch parses it, picks the root folder, starts a
 * LiveQuery when there is a target, and hands a started Walk to fWalk. The GetNext calls then pull
 * one match at a time from that Walk. From a successful Fetch until Clear, fFetched makes the
 * pushes and setters answer B_NOT_ALLOWED, since the walk already holds its own parsed predicate.
 */
#include <Query.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>
#include <String.h>
#include <TypeConstants.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "HostPath.h"
#include "LiveQuery.h"
#include "QueryPredicate.h"

#include <cctype>
#include <cerrno>
#include <cinttypes>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using BPrivate::QueryPredicate;

namespace {

// Escapes quotes and backslashes so that the text cannot end its own literal early: a"b becomes
// "a\"b".
std::string Quoted(const std::string& text)
{
	std::string quoted = "\"";
	for (char c : text) {
		if (c == '"' || c == '\\')
			quoted += '\\';
		quoted += c;
	}
	return quoted + "\"";
}

// The size test keeps a lone quote character from passing as both the opening and the closing one.
bool IsQuoted(const std::string& operand)
{
	return operand.size() >= 2 && operand.front() == '"' && operand.back() == '"';
}

}  // namespace

// The walk of the volume: the folders being listed, deepest last, and the
// predicate that picks the entries.
struct BQuery::Walk {
	// The listing is owned here: Close ends those still open, Next ends each one it has read
	// through.
	struct Folder {
		DIR* listing;
		std::string path;
	};
	QueryPredicate predicate;
	dev_t device;
	std::string root;
	std::vector<Folder> folders;

	~Walk() { Close(); }

	void Close()
	{
		for (Folder& folder : folders)
			closedir(folder.listing);
		folders.clear();
	}

	void Start()
	{
		// A rewind may come in the middle of a walk, with several folders open. A root that cannot
		// be opened leaves the list of folders empty, so Next reports no matches rather than an
		// error.
		Close();
		if (DIR* listing = opendir(root.c_str()))
			folders.push_back({listing, root});
	}

	// Can stop and go on at any match, because the place is held in the open listings rather than
	// in recursion.
	bool Next(std::string* found)
	{
		while (!folders.empty()) {
			Folder& folder = folders.back();
			const dirent* entry = readdir(folder.listing);
			// The folder is read through, so the walk resumes its parent just after the entry it
			// came from.
			if (entry == nullptr) {
				closedir(folder.listing);
				folders.pop_back();
				continue;
			}
			if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0)
				continue;
			struct stat info;
			// Links are judged as themselves, so one that points to a folder is not entered and
			// cannot lead the walk in circles. An entry that vanished since readdir is passed
			// over, as is a folder where another volume is mounted.
			if (fstatat(dirfd(folder.listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0
				|| info.st_dev != device)
				continue;
			// The root "/" must not give "//usr". This is a string of its own because the
			// push_back below may move the Folder elements, after which the reference above is no
			// longer valid.
			const std::string path = (folder.path == "/" ? "" : folder.path) + "/" + entry->d_name;
			const bool matches = predicate.MatchesEntry(entry->d_name, path, info);
			// Into the folder after its own entry, which may be a match.
			if (S_ISDIR(info.st_mode)) {
				if (DIR* listing = opendir(path.c_str()))
					folders.push_back({listing, path});
			}
			if (matches) {
				*found = path;
				return true;
			}
		}
		return false;
	}
};

BQuery::BQuery()
	: fDevice(dev_t(-1)),
	  fStackBroken(false),
	  fFetched(false),
	  fLive(nullptr)
{
}

// Clear is needed for the live query, which would otherwise go on running without its BQuery.
BQuery::~BQuery()
{
	Clear();
}

status_t BQuery::Clear()
{
	fDevice = dev_t(-1);
	fPredicate.clear();
	fStack.clear();
	fStackBroken = false;
	fFetched = false;
	fWalk.reset();
	fTarget = BMessenger();
	// The looper deletes itself once stopped, so the pointer is just forgotten here.
	if (fLive != nullptr)
		fLive->Stop();
	fLive = nullptr;
	return B_OK;
}

status_t BQuery::PushAttr(const char* attrName)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (attrName == nullptr || attrName[0] == '\0') {
		fStackBroken = true;
		return B_BAD_VALUE;
	}
	// A push takes the place of text from SetPredicate, which _Predicate would otherwise prefer to
	// the stack.
	fPredicate.clear();
	fStack.push_back(attrName);
	return B_OK;
}

// Folds the top of the stack into one bracketed expression. Pushing name, "*.cpp", B_EQ, size,
// 1000, B_GT, B_AND leaves the single string ((name=="*.cpp")&&(size>1000)). A failure sets
// fStackBroken, which spoils the pushed form until Clear or SetPredicate.
status_t BQuery::PushOp(query_op op)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	fPredicate.clear();
	// The last three have no operator of their own in the text: they are an equality with
	// wildcards added to the string.
	static const std::pair<query_op, const char*> kComparisons[]
		= {{B_EQ, "=="}, {B_GT, ">"}, {B_GE, ">="}, {B_LT, "<"}, {B_LE, "<="}, {B_NE, "!="},
			{B_CONTAINS, "=="}, {B_BEGINS_WITH, "=="}, {B_ENDS_WITH, "=="}};
	const size_t operands = op == B_NOT ? 1 : 2;
	if (fStack.size() < operands) {
		fStackBroken = true;
		return B_BAD_VALUE;
	}
	if (op == B_NOT) {
		fStack.back() = "(!" + fStack.back() + ")";
		return B_OK;
	}
	// The operand pushed last is the right-hand one, which matters for the ordering comparisons.
	std::string right = fStack.back();
	fStack.pop_back();
	std::string left = fStack.back();
	fStack.pop_back();
	if (op == B_AND || op == B_OR) {
		fStack.push_back("(" + left + (op == B_AND ? "&&" : "||") + right + ")");
		return B_OK;
	}
	for (const auto& [each, text] : kComparisons) {
		if (each != op)
			continue;
		if (op == B_CONTAINS || op == B_BEGINS_WITH || op == B_ENDS_WITH) {
			// Wildcards go inside the quotes, so a number or an attribute name on the right is
			// refused.
			if (!IsQuoted(right)) {
				fStackBroken = true;
				return B_BAD_VALUE;
			}
			const std::string inner = right.substr(1, right.size() - 2);
			// With "abc", B_CONTAINS gives "*abc*", B_BEGINS_WITH "abc*" and B_ENDS_WITH "*abc".
			right = "\"" + std::string(op != B_BEGINS_WITH ? "*" : "") + inner
				+ (op != B_ENDS_WITH ? "*" : "") + "\"";
		}
		fStack.push_back("(" + left + text + right + ")");
		return B_OK;
	}
	fStackBroken = true;
	return B_BAD_VALUE;
}

status_t BQuery::PushUInt32(uint32 value)
{
	return PushUInt64(value);
}

status_t BQuery::PushInt32(int32 value)
{
	return PushInt64(value);
}

status_t BQuery::PushUInt64(uint64 value)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	fPredicate.clear();
	fStack.push_back(std::to_string(value));
	return B_OK;
}

status_t BQuery::PushInt64(int64 value)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	fPredicate.clear();
	fStack.push_back(std::to_string(value));
	return B_OK;
}

status_t BQuery::PushFloat(float value)
{
	return PushDouble(value);
}

status_t BQuery::PushDouble(double value)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	char text[64];
	// Seventeen significant digits are enough to read the same double back: 0.1 is written as
	// 0.10000000000000001.
	snprintf(text, sizeof text, "%.17g", value);
	fPredicate.clear();
	fStack.push_back(text);
	return B_OK;
}

// Ignoring case is spelled out in the pattern itself: "ab1" becomes "[aA][bB]1".
status_t BQuery::PushString(const char* value, bool caseInsensitive)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (value == nullptr) {
		fStackBroken = true;
		return B_BAD_VALUE;
	}
	std::string text;
	for (const char* c = value; *c != '\0'; c++) {
		// The character functions take unsigned values; a plain char above 127 may be negative,
		// which they do not allow.
		const unsigned char letter = static_cast<unsigned char>(*c);
		if (caseInsensitive && isalpha(letter)) {
			text += '[';
			text += char(tolower(letter));
			text += char(toupper(letter));
			text += ']';
		} else {
			text += *c;
		}
	}
	fPredicate.clear();
	fStack.push_back(Quoted(text));
	return B_OK;
}

status_t BQuery::PushDate(const char* date)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	// The date is put between percent signs, so one inside it would end it too soon.
	if (date == nullptr || strchr(date, '%') != nullptr || !QueryPredicate::ParseDate(date)) {
		fStackBroken = true;
		return B_BAD_VALUE;
	}
	fPredicate.clear();
	fStack.push_back("%" + std::string(date) + "%");
	return B_OK;
}

status_t BQuery::SetVolume(const BVolume* volume)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (volume == nullptr || volume->InitCheck() != B_OK) {
		// A bad volume also drops the one set before, so that a later Fetch fails instead of
		// searching the old volume.
		fDevice = dev_t(-1);
		return B_BAD_VALUE;
	}
	fDevice = volume->Device();
	return B_OK;
}

// The text is kept unparsed: a mistake in it shows at Fetch. An empty text counts as none, and
// Fetch then gives B_NO_INIT.
status_t BQuery::SetPredicate(const char* expression)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (expression == nullptr)
		return B_BAD_VALUE;
	fStack.clear();
	fStackBroken = false;
	fPredicate = expression;
	return B_OK;
}

status_t BQuery::SetTarget(BMessenger messenger)
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (!messenger.IsValid())
		return B_BAD_VALUE;
	fTarget = messenger;
	return B_OK;
}

bool BQuery::IsLive() const
{
	// Depends on the target alone, so it can be true before Fetch.
	return fTarget.IsValid();
}

status_t BQuery::_Predicate(std::string* text)
{
	if (!fPredicate.empty()) {
		*text = fPredicate;
		return B_OK;
	}
	// More than one string left means operands that no operator has joined, such as an attribute
	// pushed without its comparison.
	if (fStackBroken || fStack.size() > 1)
		return B_BAD_VALUE;
	if (fStack.empty())
		return B_NO_INIT;
	*text = fStack.front();
	return B_OK;
}

status_t BQuery::GetPredicate(char* buffer, size_t length)
{
	std::string text;
	const status_t status = _Predicate(&text);
	if (status != B_OK)
		return status;
	// Nothing is written when the text does not fit; PredicateLength gives the size to provide.
	if (buffer == nullptr || length < text.size() + 1)
		return B_BAD_VALUE;
	memcpy(buffer, text.c_str(), text.size() + 1);
	return B_OK;
}

status_t BQuery::GetPredicate(BString* predicate)
{
	if (predicate == nullptr)
		return B_BAD_VALUE;
	std::string text;
	const status_t status = _Predicate(&text);
	if (status == B_OK)
		predicate->SetTo(text.c_str());
	return status;
}

size_t BQuery::PredicateLength()
{
	std::string text;
	return _Predicate(&text) == B_OK ? text.size() + 1 : 0;
}

dev_t BQuery::TargetDevice() const
{
	return fDevice;
}

status_t BQuery::Fetch()
{
	if (fFetched)
		return B_NOT_ALLOWED;
	if (fDevice == dev_t(-1))
		return B_NO_INIT;
	std::string text;
	status_t status = _Predicate(&text);
	if (status != B_OK)
		return status;
	// Built aside and moved into fWalk at the end, so a Fetch that fails leaves the query as it
	// was, to be corrected and fetched again.
	auto walk = std::make_unique<Walk>();
	status = walk->predicate.Parse(text);
	if (status != B_OK)
		return status;
	BVolume volume(fDevice);
	BVolume boot;
	BVolumeRoster().GetBootVolume(&boot);
	if (volume == boot) {
		walk->root = BPrivate::HostPath("/boot/home");
	} else {
		BDirectory root;
		BEntry entry;
		BPath path;
		status = volume.GetRootDirectory(&root);
		if (status == B_OK)
			status = root.GetEntry(&entry);
		if (status == B_OK)
			status = entry.GetPath(&path);
		if (status != B_OK)
			return status;
		walk->root = path.Path();
	}
	walk->device = fDevice;
	// The constructor makes its own pass over the folders before the walk starts, so an entry that
	// appears later is reported by the watches even if this walk has already gone by its folder.
	if (fTarget.IsValid())
		fLive = new BPrivate::LiveQuery(walk->predicate, fDevice, walk->root, fTarget);
	walk->Start();
	fWalk = std::move(walk);
	fFetched = true;
	return B_OK;
}

status_t BQuery::_Next(std::string* hostPath)
{
	if (!fWalk)
		return B_FILE_ERROR;
	return fWalk->Next(hostPath) ? B_OK : B_ENTRY_NOT_FOUND;
}

status_t BQuery::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == nullptr)
		return B_BAD_VALUE;
	std::string path;
	status_t status = _Next(&path);
	if (status != B_OK) {
		entry->Unset();
		return status;
	}
	return entry->SetTo(path.c_str(), traverse);
}

status_t BQuery::GetNextRef(entry_ref* ref)
{
	if (ref == nullptr)
		return B_BAD_VALUE;
	BEntry entry;
	status_t status = GetNextEntry(&entry);
	return status == B_OK ? entry.GetRef(ref) : status;
}

// Packs as many matches as fit, up to count, and returns how many; 0 means that there are no more.
int32 BQuery::GetNextDirents(dirent* buffer, size_t length, int32 count)
{
	if (buffer == nullptr)
		return B_BAD_VALUE;
	if (!fWalk)
		return B_FILE_ERROR;
	char* bytes = reinterpret_cast<char*>(buffer);
	size_t used = 0;
	int32 filled = 0;
	while (filled < count) {
		// A match that does not fit is kept for the next call.
		std::string path;
		if (!fPendingDirent.empty())
			path.swap(fPendingDirent);
		else if (!fWalk->Next(&path))
			break;
		const std::string name = path.substr(path.rfind('/') + 1);
		size_t size = offsetof(dirent, d_name) + name.size() + 1;
		// Rounded up so that the next record starts aligned. With d_name at offset 19 and an
		// alignment of 8, as on 64-bit Linux, "a.cpp" takes 19 + 5 + 1 = 25 bytes, rounded to 32.
		size = (size + alignof(dirent) - 1) / alignof(dirent) * alignof(dirent);
		// The subtraction cannot wrap, because used grows just by sizes that passed this test.
		if (length - used < size) {
			fPendingDirent = path;
			// Not even one record fits: an error rather than 0, which would read as the end of the
			// list.
			if (filled == 0)
				return B_BAD_VALUE;
			break;
		}
		struct stat info;
		dirent* record = reinterpret_cast<dirent*>(bytes + used);
		// Fields not filled below stay zero, and so does d_ino when the entry has gone since it
		// was found.
		memset(record, 0, offsetof(dirent, d_name));
		if (lstat(path.c_str(), &info) == 0)
			record->d_ino = info.st_ino;
		record->d_reclen = static_cast<unsigned short>(size);
		memcpy(record->d_name, name.c_str(), name.size() + 1);
		used += size;
		filled++;
	}
	return filled;
}

status_t BQuery::Rewind()
{
	if (!fWalk)
		return B_FILE_ERROR;
	// A match held back from the old pass would otherwise come out ahead of the new pass's first
	// one.
	fPendingDirent.clear();
	fWalk->Start();
	return B_OK;
}

int32 BQuery::CountEntries()
{
	if (!fWalk)
		return B_FILE_ERROR;
	// The count is of the disk as it is now, so it may differ from what the listing under way
	// yields.
	Walk counter;
	counter.predicate = fWalk->predicate;
	counter.device = fWalk->device;
	counter.root = fWalk->root;
	counter.Start();
	int32 count = 0;
	std::string path;
	while (counter.Next(&path))
		count++;
	return count;
}
