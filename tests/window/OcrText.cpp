/*
 * Cuts a rectangle out of an image, writes it enlarged to a temporary picture file, has tesseract
 * read that and returns the words joined by single spaces. An empty crop and a failed run both
 * give an empty string, so a caller cannot tell them apart.
 */
#include "OcrText.h"

#include "RunCommand.h"
#include "TemporaryFolder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace pixeltest {

std::string OcrText(const BPrivate::PixelImage& image, BRect rect, OcrLayout layout, int scale)
{
	// Rounded outward, then clamped to the image, with both ends included: 10.5 to 20.2 takes
	// columns 10 to 21, twelve of them, hence the + 1 in the picture's size.
	const int left = std::max(0, int(std::floor(rect.left)));
	const int top = std::max(0, int(std::floor(rect.top)));
	const int right = std::min(image.width - 1, int(std::ceil(rect.right)));
	const int bottom = std::min(image.height - 1, int(std::ceil(rect.bottom)));
	if (right < left || bottom < top)
		return {};
	TemporaryFolder folder;
	const std::string path = folder.Path() + "/text.ppm";
	{
		// A binary PPM: no image library needed.
		std::ofstream out(path, std::ios::binary);
		out << "P6\n"
			<< (right - left + 1) * scale << ' ' << (bottom - top + 1) * scale << "\n255\n";
		for (int y = top; y <= bottom; y++) {
			for (int row = 0; row < scale; row++) {
				for (int x = left; x <= right; x++) {
					const uint32 pixel = image.At(x, y);
					const char rgb[3] = {char(pixel >> 16), char(pixel >> 8), char(pixel)};
					for (int column = 0; column < scale; column++)
						out.write(rgb, 3);
				}
			}
		}
	}
	const CommandResult result = RunCommand("OMP_THREAD_LIMIT=1 tesseract " + ShellQuoted(path)
		+ " stdout" + (layout == OcrLayout::kLine ? " --psm 7" : "") + " 2>/dev/null");
	if (result.status != 0)
		return {};
	std::istringstream words(result.output);
	std::string text;
	for (std::string word; words >> word;)
		text += (text.empty() ? "" : " ") + word;
	return text;
}

}  // namespace pixeltest
