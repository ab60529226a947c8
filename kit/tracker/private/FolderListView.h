#pragma once
// The list of a file panel: the current folder's path on its first row and
// the folder's entries below, sorted by name, one of them highlighted.
//
// Keys: Up and Down move the highlight (Home, End, Page Up and Page Down
// too), Enter opens the highlighted folder or chooses the highlighted file,
// Backspace goes to the parent folder, Escape cancels. A click highlights a
// row; a click on the highlighted row opens it. A folder that cannot be read
// is shown empty with a note saying why.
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
	FolderListView(BRect frame, uint32 nodeFlavors, BRefFilter* filter);
	~FolderListView() override;

	// Reads the folder the reference names (links followed); nothing is
	// highlighted afterwards.
	void SetFolder(const entry_ref& folder);
	bool GetFolder(entry_ref* folder) const;
	const std::string& FolderPath() const { return fFolderPath; }
	// Reads the folder again, keeping the highlight on the same name.
	void Reload();
	void SetFilter(BRefFilter* filter);
	BRefFilter* Filter() const { return fFilter; }

	// What Select does: true with the entry to choose (the highlighted one,
	// or the current folder when folders are chosen and nothing is
	// highlighted); a highlighted folder that may not be chosen is opened.
	bool TakeChoice(entry_ref* chosen);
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
	};

	void _Read(const entry_ref& folder, const std::string& highlightName);
	bool _IsChoosable(const Row& row) const;
	void _Highlight(int32 index);
	int32 _ListRows() const;

	bool fFoldersChoosable;
	bool fFilesListed;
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
