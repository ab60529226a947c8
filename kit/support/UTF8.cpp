#include <UTF8.h>

#include <cerrno>
#include <iconv.h>
#include <iterator>

namespace {

// iconv's names for the platform's conversions, in their order.
const char* const kCharsets[]
	= {"ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6",
		"ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "MACINTOSH", "SHIFT_JIS", "EUC-JP",
		"ISO-2022-JP", "CP1252", "UCS-2BE", "KOI8-R", "CP1251", "CP866", "CP437", "EUC-KR",
		"ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "BIG5", "GBK", "UTF-16BE", "CP1250"};

// How many bytes the UTF-8 character that starts with this byte takes.
size_t Utf8Length(unsigned char lead)
{
	if (lead >= 0xf0)
		return 4;
	if (lead >= 0xe0)
		return 3;
	if (lead >= 0xc0)
		return 2;
	return 1;
}

status_t Convert(const char* from, const char* to, bool fromUtf8, const char* source,
	int32* sourceLength, char* dest, int32* destLength, int32* state, char substitute)
{
	if (source == nullptr || sourceLength == nullptr || dest == nullptr || destLength == nullptr
		|| *sourceLength < 0 || *destLength < 0)
		return B_BAD_VALUE;
	iconv_t converter = iconv_open(to, from);
	if (converter == iconv_t(-1))
		return B_ERROR;
	char* in = const_cast<char*>(source);
	size_t inLeft = size_t(*sourceLength);
	char* out = dest;
	size_t outLeft = size_t(*destLength);
	while (inLeft > 0) {
		if (iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1))
			break;
		// A character the other side has no place for, or that is not one:
		// the substitute stands for it, if there is room.
		if (errno != EILSEQ || outLeft == 0)
			break;
		const size_t skip = fromUtf8 ? Utf8Length(static_cast<unsigned char>(*in)) : 1;
		if (skip > inLeft)
			break;
		// The substitute is a byte of the other set; in UTF-8 it is the
		// character of that code (Latin-1's).
		const auto code = static_cast<unsigned char>(substitute);
		if (fromUtf8 || code < 0x80) {
			*out++ = substitute;
			outLeft--;
		} else if (outLeft >= 2) {
			*out++ = char(0xc0 | (code >> 6));
			*out++ = char(0x80 | (code & 0x3f));
			outLeft -= 2;
		} else {
			break;
		}
		in += skip;
		inLeft -= skip;
	}
	iconv_close(converter);
	*sourceLength = int32(in - source);
	*destLength = int32(out - dest);
	if (state != nullptr)
		*state = 0;
	return B_OK;
}

}  // namespace

status_t convert_to_utf8(uint32 sourceEncoding, const char* source, int32* sourceLength, char* dest,
	int32* destLength, int32* state, char substitute)
{
	if (sourceEncoding >= std::size(kCharsets))
		return B_ERROR;
	return Convert(kCharsets[sourceEncoding], "UTF-8", false, source, sourceLength, dest,
		destLength, state, substitute);
}

status_t convert_from_utf8(uint32 destEncoding, const char* source, int32* sourceLength, char* dest,
	int32* destLength, int32* state, char substitute)
{
	if (destEncoding >= std::size(kCharsets))
		return B_ERROR;
	return Convert("UTF-8", kCharsets[destEncoding], true, source, sourceLength, dest, destLength,
		state, substitute);
}
