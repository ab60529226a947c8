// A program of its own for the clipboard's tests, which share a clipboard
// with it:
//
//     clipboard_child <name> put <text>   commits the text as "text/plain"
//     clipboard_child <name> get          writes the "text/plain" there is
//
// It makes no application: a clipboard needs none. Status 0 when it did
// what it was told, 1 when the clipboard would not.
#include <Clipboard.h>
#include <Message.h>
#include <TypeConstants.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
	if (argc < 3)
		return 2;
	BClipboard clipboard(argv[1]);
	if (!clipboard.Lock())
		return 1;
	int status = 1;
	if (std::strcmp(argv[2], "put") == 0 && argc == 4) {
		clipboard.Clear();
		clipboard.Data()->AddData(
			"text/plain", B_MIME_TYPE, argv[3], ssize_t(std::strlen(argv[3])));
		status = clipboard.Commit() == B_OK ? 0 : 1;
	} else if (std::strcmp(argv[2], "get") == 0) {
		const void* text = nullptr;
		ssize_t length = 0;
		if (clipboard.Data()->FindData("text/plain", B_MIME_TYPE, &text, &length) == B_OK) {
			std::fwrite(text, 1, size_t(length), stdout);
			status = 0;
		}
	}
	clipboard.Unlock();
	return status;
}
