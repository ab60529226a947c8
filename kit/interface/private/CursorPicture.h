#pragma once
// What a cursor looks like, as a display is asked to show it: one of the
// platform's cursors by its BCursorID, or a 16 by 16 picture in the
// 68-byte form (AppDefs.h).
#include <SupportDefs.h>

#include <array>

class BCursor;

namespace BPrivate {

struct CursorPicture {
	static constexpr size_t kDataSize = 68;

	int32 id = 1;  // B_CURSOR_ID_SYSTEM_DEFAULT; unused with data
	bool hasData = false;
	std::array<uint8, kDataSize> data{};

	// The cursor's, or the system default for none or one that is not
	// valid.
	static CursorPicture Of(const BCursor* cursor);

	bool operator==(const CursorPicture& other) const
	{
		return hasData == other.hasData && (hasData ? data == other.data : id == other.id);
	}
};

}  // namespace BPrivate
