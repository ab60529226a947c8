#pragma once
// The list of a file panel: the current folder's path on its first row and
// the folder's entries below, sorted by name, one of them highlighted.
//
// Keys: Up and Down move the highlight (Home, End, Page Up and Page Down
// too), Enter opens the highlighted folder or chooses the highlighted file,
// Backspace goes to the parent folder. A click highlights a row; a click on
// the highlighted row opens it. A folder that cannot be read is shown empty
// with a note saying why.
//
// Where several entries may be chosen, Space (or a click with Shift or
// Command) marks the highlighted entry or takes its mark away, and a mark in
// front of each row says which are marked. The marks belong to the folder
// listed: opening another one drops them.
//
// The list tells its window when the user moves the highlight
// (kFilePanelHighlighted), so that a save panel can take a file's name.
//
// It lives in its window's thread, or under the window's lock.
#include <Entry.h>
#include <View.h>

#include <string>
#include <vector>

class BRefFilter;

namespace BPrivate {

class FolderListView : public BView {
public:
	FolderListView(
		BRect frame, uint32 nodeFlavors, BRefFilter* filter, bool multipleSelection = false);
	~FolderListView() override;

	// Reads the folder the reference names (links followed); nothing is
	// highlighted afterwards.
	void SetFolder(const entry_ref& folder);
	bool GetFolder(entry_ref* folder) const;
	const std::string& FolderPath() const { return fFolderPath; }
	// Reads the folder again, keeping the highlight and the marks on the
	// same names.
	void Reload();
	void SetFilter(BRefFilter* filter);
	BRefFilter* Filter() const { return fFilter; }

	// What Select does: true with the entries to choose, in the list's
	// order: the marked ones, else the highlighted one, or the current
	// folder when folders are chosen and nothing is highlighted. A
	// highlighted folder that may not be chosen is opened instead.
	bool TakeChoice(std::vector<entry_ref>* chosen);
	// The highlighted entry's name when it is a file.
	bool HighlightedFileName(std::string* name) const;
	void OpenHighlighted();
	void OpenParent();

	int32 CountRows() const { return int32(fRows.size()); }
	int32 Highlighted() const { return fHighlight; }

	void KeyDown(const char* bytes, int32 numBytes) override;
	void MouseDown(BPoint where) override;
	void MakeFocus(bool focus = true) override;
	void Draw(BRect updateRect) override;

private:
	struct Row {
		std::string name;
		bool folder;
		entry_ref ref;  // the entry as listed: a link is the link
		bool marked;
	};

	void _Read(const entry_ref& folder, const std::string& highlightName,
		const std::vector<std::string>& markedNames = {});
	bool _IsChoosable(const Row& row) const;
	void _Highlight(int32 index);
	// Moved by the user: the window hears of it.
	void _HighlightByUser(int32 index);
	void _ToggleMark();
	std::string _Label(const Row& row) const;
	// A row is a line of the view's font.
	float _RowHeight() const;
	int32 _ListRows() const;

	bool fFoldersChoosable;
	bool fFilesListed;
	bool fMultiple;
	BRefFilter* fFilter;  // not owned
	bool fHasFolder;
	entry_ref fFolder;
	std::string fFolderPath;
	std::vector<Row> fRows;
	std::string fError;  // why the folder could not be read
	int32 fHighlight;    // -1 for none
	int32 fTop;          // the first row shown
};

}  // namespace BPrivate
