/*
 * Shows one folder's entries as rows and turns keys and clicks into moves of the highlight, marks
 * or a change of folder. Reading goes through _Read, which rebuilds fRows from disk, sorts them
 * and resets fHighlight and fTop, the two indexes into fRows that drawing and input share.
 * _Highlight keeps the highlight in range and scrolls to it; _HighlightByUser adds a message to
 * the window. Until SetFolder has run there is no folder, and Reload, GetFolder and OpenParent
 * have nothing to work on.
 */
#include "FolderListView.h"

#include "FilePanelWindow.h"

#include <Directory.h>
#include <FilePanel.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>

#include "ControlLook.h"
#include "Graphemes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

namespace BPrivate {

namespace {

// The end of text that fits in the width, with an ellipsis in front when
// something had to go: the end of a path says most about where one is.
std::string FitTail(const BView& view, const std::string& text, float width)
{
	if (view.StringWidth(text.c_str()) <= width)
		return text;
	// The ellipsis takes its share first: in a width of 100, with an ellipsis 10 wide, the tail
	// may take 90.
	const float room = width - view.StringWidth("\u2026");
	if (room <= 0)
		return std::string();
	// The start moves by NextGraphemeLength, not by single bytes, since a cut inside a multi-byte
	// character would leave broken UTF-8 at the front.
	size_t start = 0;
	while (start < text.size() && view.StringWidth(text.c_str() + start) > room)
		start += NextGraphemeLength(text, start);
	return "\u2026" + text.substr(start);
}

// Case is ignored at first, and the bytes decide between names that differ by case alone: "README"
// comes before "readme". Without that the order of such names would be left to std::sort.
bool NameBefore(const std::string& a, const std::string& b)
{
	int byCase = strcasecmp(a.c_str(), b.c_str());
	return byCase != 0 ? byCase < 0 : a < b;
}

}  // namespace

// Listing and choosing are separate: with B_FILE_NODE alone folders are still listed, to be
// opened, but cannot be chosen; with B_DIRECTORY_NODE alone files are left out. The filter is kept
// as a bare pointer and called while reading, so it must stay alive until SetFilter replaces it or
// the list is done.
FolderListView::FolderListView(
	BRect frame, uint32 nodeFlavors, BRefFilter* filter, bool multipleSelection)
	: BView(frame, "FolderList", B_FOLLOW_ALL, B_WILL_DRAW | B_NAVIGABLE),
	  fFoldersChoosable((nodeFlavors & B_DIRECTORY_NODE) != 0),
	  // With no flavours, as with the platform's default, files are chosen.
	  fFilesListed(nodeFlavors == 0 || (nodeFlavors & (B_FILE_NODE | B_SYMLINK_NODE)) != 0),
	  fMultiple(multipleSelection),
	  fFilter(filter),
	  fHasFolder(false),
	  fHighlight(-1),
	  fTop(0)
{
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
}

FolderListView::~FolderListView() = default;

void FolderListView::SetFolder(const entry_ref& folder)
{
	_Read(folder, std::string());
}

bool FolderListView::GetFolder(entry_ref* folder) const
{
	if (!fHasFolder)
		return false;
	*folder = fFolder;
	return true;
}

void FolderListView::Reload()
{
	if (!fHasFolder)
		return;
	// Names, not indexes, carry the highlight and the marks over, because entries may have come or
	// gone; a name that has vanished loses both.
	std::string keep = fHighlight >= 0 ? fRows[size_t(fHighlight)].name : std::string();
	std::vector<std::string> marked;
	for (const Row& row : fRows) {
		if (row.marked)
			marked.push_back(row.name);
	}
	// _Read assigns fFolder as it works, so it is given a copy, not the member it overwrites.
	entry_ref folder = fFolder;
	// _Read sets fTop to 0, so the old value is kept here and then cut to the last full page: with
	// 12 entries left and room for 10, a top of 5 becomes 2.
	int32 top = fTop;
	_Read(folder, keep, marked);
	// Reading again should not make the list jump.
	fTop = std::min(top, std::max<int32>(0, CountRows() - _ListRows()));
	// The restored fTop may leave the highlight out of view; setting it again scrolls just far
	// enough.
	if (fHighlight >= 0)
		_Highlight(fHighlight);
}

void FolderListView::SetFilter(BRefFilter* filter)
{
	fFilter = filter;
	Reload();
}

// Highlight and scroll are reset before anything is read, since the old indexes would point into
// cleared rows. A highlight set here is not the user's move, so the window gets no message.
void FolderListView::_Read(const entry_ref& folder, const std::string& highlightName,
	const std::vector<std::string>& markedNames)
{
	fRows.clear();
	fError.clear();
	fHighlight = -1;
	fTop = 0;

	// The folder is kept by the reference of what it is, links resolved, so
	// that its parent is the real one.
	BEntry entry(&folder, true);
	entry_ref resolved;
	if (entry.GetRef(&resolved) == B_OK)
		fFolder = resolved;
	else
		fFolder = folder;
	fHasFolder = true;
	BPath path;
	fFolderPath = entry.GetPath(&path) == B_OK ? path.Path() : std::string();

	BDirectory dir(&fFolder);
	status_t status = dir.InitCheck();
	BEntry child;
	// The listing ends with B_ENTRY_NOT_FOUND; a folder that is not there
	// fails to open with the same code.
	status_t listed = status;
	while (listed == B_OK && (listed = dir.GetNextEntry(&child)) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		entry_ref ref;
		if (child.GetName(name) != B_OK || name[0] == '.' || child.GetRef(&ref) != B_OK)
			continue;
		BPath target(&ref);
		struct stat info;
		// A link that leads nowhere names nothing that could be chosen.
		if (target.Path() == nullptr || stat(target.Path(), &info) != 0)
			continue;
		// stat follows links, so a link to a folder counts as a folder here, while ref still names
		// the link.
		bool isFolder = S_ISDIR(info.st_mode);
		if (!isFolder && !fFilesListed)
			continue;
		// Folders pass through the filter too, so a filter that refuses one also takes away the
		// way into it.
		if (fFilter != nullptr && !fFilter->Filter(&ref, &info))
			continue;
		bool marked = std::find(markedNames.begin(), markedNames.end(), name) != markedNames.end();
		fRows.push_back(Row{name, isFolder, ref, marked});
	}
	// Another code than B_ENTRY_NOT_FOUND means the listing broke off; the rows read so far are
	// then dropped, so that a part is not taken for the whole.
	if (status == B_OK && listed != B_ENTRY_NOT_FOUND)
		status = listed;
	if (status != B_OK) {
		fRows.clear();
		fError = strerror(B_TO_POSIX_ERROR(status));
	}
	std::sort(fRows.begin(), fRows.end(),
		[](const Row& a, const Row& b) { return NameBefore(a.name, b.name); });

	// This has to follow the sort, as _Highlight needs the final index.
	if (!highlightName.empty()) {
		for (size_t i = 0; i < fRows.size(); i++) {
			if (fRows[i].name == highlightName)
				_Highlight(int32(i));
		}
	}
	Invalidate();
}

bool FolderListView::_IsChoosable(const Row& row) const
{
	return row.folder ? fFoldersChoosable : fFilesListed;
}

// Marks win over the highlight: with two rows marked and a third highlighted, the two are
// returned. After false the list may already show another folder.
bool FolderListView::TakeChoice(std::vector<entry_ref>* chosen)
{
	chosen->clear();
	for (const Row& row : fRows) {
		if (row.marked)
			chosen->push_back(row.ref);
	}
	if (!chosen->empty())
		return true;
	if (fHighlight < 0) {
		if (!fFoldersChoosable || !fHasFolder)
			return false;
		chosen->push_back(fFolder);
		return true;
	}
	const Row& row = fRows[size_t(fHighlight)];
	if (_IsChoosable(row)) {
		chosen->push_back(row.ref);
		return true;
	}
	// This may clear fRows, so row must not be used afterwards.
	OpenHighlighted();
	return false;
}

bool FolderListView::HighlightedFileName(std::string* name) const
{
	if (fHighlight < 0 || fRows[size_t(fHighlight)].folder)
		return false;
	*name = fRows[size_t(fHighlight)].name;
	return true;
}

void FolderListView::OpenHighlighted()
{
	if (fHighlight < 0)
		return;
	const Row& row = fRows[size_t(fHighlight)];
	if (row.folder) {
		// Copied because _Read clears fRows, and row with it, before it opens the folder.
		entry_ref folder = row.ref;
		_Read(folder, std::string());
	} else if (Window() != nullptr) {
		// A file is not opened but chosen, as Select would.
		Window()->PostMessage(kFilePanelSelect);
	}
}

void FolderListView::OpenParent()
{
	if (!fHasFolder)
		return;
	BEntry folder(&fFolder);
	BEntry parent;
	entry_ref parentRef;
	if (folder.GetParent(&parent) != B_OK || parent.GetRef(&parentRef) != B_OK)
		return;
	// Coming back up, the folder just left is the one highlighted.
	_Read(parentRef, fFolder.name != nullptr ? fFolder.name : "");
}

// Clamps the index instead of refusing it, so callers may pass fHighlight - page unchecked. It
// scrolls no further than needed: with 10 rows visible and fTop at 0, index 12 gives fTop 3 and
// becomes the last row shown.
void FolderListView::_Highlight(int32 index)
{
	int32 count = CountRows();
	if (count == 0) {
		fHighlight = -1;
		fTop = 0;
		Invalidate();
		return;
	}
	fHighlight = std::clamp<int32>(index, 0, count - 1);
	// A view too low for any entry counts as one row, or fTop would end up past the highlight.
	int32 visible = std::max<int32>(1, _ListRows());
	if (fHighlight < fTop)
		fTop = fHighlight;
	else if (fHighlight >= fTop + visible)
		fTop = fHighlight - visible + 1;
	Invalidate();
}

// Up on the first row or Down on the last is clamped back to the same index, and then no message
// is sent.
void FolderListView::_HighlightByUser(int32 index)
{
	int32 before = fHighlight;
	_Highlight(index);
	if (fHighlight != before && Window() != nullptr)
		Window()->PostMessage(kFilePanelHighlighted);
}

void FolderListView::_ToggleMark()
{
	if (!fMultiple || fHighlight < 0)
		return;
	Row& row = fRows[size_t(fHighlight)];
	// Only what may be chosen is marked: a folder of a panel that chooses
	// files is there to be opened.
	if (!_IsChoosable(row))
		return;
	row.marked = !row.marked;
	Invalidate();
}

// A marked folder "docs" reads "+ docs/".
std::string FolderListView::_Label(const Row& row) const
{
	std::string name = row.folder ? row.name + "/" : row.name;
	if (!fMultiple)
		return name;
	return (row.marked ? "+ " : "  ") + name;
}

float FolderListView::_RowHeight() const
{
	return ControlLook::LineHeight(this);
}

// A BRect's Height is one less than the pixels it covers, hence the + 1. With 16-pixel rows a view
// of 176 pixels holds 11 lines, 10 of them for entries. A very low view gives 0 or -1, which
// _Highlight, KeyDown and Draw raise.
int32 FolderListView::_ListRows() const
{
	// The first row holds the folder's path.
	return int32(std::floor((Bounds().Height() + 1) / _RowHeight())) - 1;
}

void FolderListView::KeyDown(const char* bytes, int32 numBytes)
{
	// A key that gives several bytes, such as an accented letter in UTF-8, is none of the list's
	// keys.
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 page = std::max<int32>(1, _ListRows());
	// This is -1 in an empty list, which _Highlight turns into no highlight.
	int32 last = CountRows() - 1;
	switch (bytes[0]) {
		case B_UP_ARROW:
			_HighlightByUser(fHighlight < 0 ? last : fHighlight - 1);
			break;
		case B_DOWN_ARROW:
			_HighlightByUser(fHighlight < 0 ? 0 : fHighlight + 1);
			break;
		case B_HOME:
			_HighlightByUser(0);
			break;
		case B_END:
			_HighlightByUser(last);
			break;
		case B_PAGE_UP:
			_HighlightByUser(fHighlight < 0 ? 0 : fHighlight - page);
			break;
		case B_PAGE_DOWN:
			_HighlightByUser(fHighlight < 0 ? 0 : fHighlight + page);
			break;
		case B_ENTER:
			OpenHighlighted();
			break;
		case B_BACKSPACE:
			OpenParent();
			break;
		case B_SPACE:
			if (fMultiple)
				_ToggleMark();
			else
				BView::KeyDown(bytes, numBytes);
			break;
		default:
			BView::KeyDown(bytes, numBytes);
			break;
	}
}

void FolderListView::MouseDown(BPoint where)
{
	MakeFocus(true);
	int32 line = int32(std::floor(where.y / _RowHeight()));
	int32 index = fTop + line - 1;
	if (line < 1 || index >= CountRows())
		return;
	int32 clicks = 1;
	int32 modifiers = 0;
	if (Window() != nullptr && Window()->CurrentMessage() != nullptr) {
		Window()->CurrentMessage()->FindInt32("clicks", &clicks);
		Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
	}
	if (fMultiple && (modifiers & (B_SHIFT_KEY | B_COMMAND_KEY)) != 0) {
		// _ToggleMark works on the highlight, so the clicked row is highlighted first.
		_HighlightByUser(index);
		_ToggleMark();
	} else if (index == fHighlight || clicks >= 2) {
		OpenHighlighted();
	} else {
		_HighlightByUser(index);
	}
}

void FolderListView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// The highlight looks different with and without the focus.
	Invalidate();
}

void FolderListView::Draw(BRect)
{
	const ControlLook& look = CurrentLook();
	const BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	// Measured before the fonts below are set, so that the rows drawn match those MouseDown works
	// out.
	const float rowHeight = _RowHeight();
	// Line 0 holds the path, the entries follow, a row each.
	auto lineRect = [&](int32 line) {
		return BRect(bounds.left, line * rowHeight, bounds.right, (line + 1) * rowHeight - 1);
	};
	auto baseline = [&](int32 line) {
		return line * rowHeight + (rowHeight - height.ascent - height.descent) / 2 + height.ascent;
	};
	// Entries and notes stand one space in.
	const float indent = StringWidth(" ");

	// Fonts and colours set from here on last until PopState, so both ways out of the method need
	// it.
	PushState();
	SetDrawingMode(B_OP_COPY);
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	FillRect(lineRect(0), B_SOLID_LOW);
	SetFont(be_bold_font);
	DrawString(
		FitTail(*this, fFolderPath, bounds.Width() + 1).c_str(), BPoint(bounds.left, baseline(0)));
	SetFont(be_plain_font);
	SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
	SetLowColor(ViewColor());

	const BRect note = lineRect(1);
	if (!fError.empty() || fRows.empty()) {
		const std::string text = !fError.empty() ? "Cannot read this folder: " + fError
			: fFilesListed                       ? "(empty)"
												 : "(no folders)";
		look.DrawLabel(this, text.c_str(), BRect(indent, note.top, note.right, note.bottom),
			ControlLook::kDisabled);
		PopState();
		return;
	}

	// B_OP_OVER leaves the background alone, so a label does not wipe out the highlight beneath
	// it.
	SetDrawingMode(B_OP_OVER);
	const int32 visible = std::max<int32>(0, _ListRows());
	for (int32 i = 0; i < visible && fTop + i < CountRows(); i++) {
		const Row& row = fRows[size_t(fTop + i)];
		if (fTop + i == fHighlight)
			look.DrawListHighlight(this, lineRect(1 + i), IsFocus() ? ControlLook::kFocused : 0);
		DrawString(_Label(row).c_str(), BPoint(indent, baseline(1 + i)));
	}
	// Marks at the right edge say that the list goes on beyond the view.
	if (fTop > 0)
		look.DrawLabel(this, "\u2191", lineRect(1), ControlLook::kDisabled, B_ALIGN_RIGHT);
	if (fTop + visible < CountRows())
		look.DrawLabel(this, "\u2193", lineRect(visible), ControlLook::kDisabled, B_ALIGN_RIGHT);
	PopState();
}

}  // namespace BPrivate
