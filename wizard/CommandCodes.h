#pragma once
// The wizard's commands: the codes its controls post to the window, and the
// messages between the window and the application. The values are the
// platform's four-character codes, packed big-endian as written.
#include <SupportDefs.h>

enum : uint32 {
	kWelcomeNext = '1001',
	kWelcomeBack = '1002',  // the welcome page's Back, always disabled
	kProjectNext = '1003',
	kProjectBack = '1004',
	kApplicationNext = '1005',
	kApplicationBack = '1006',
	kWindowNext = '1007',
	kWindowBack = '1008',
	kViewNext = '1009',
	kViewBack = '1010',
	kApplicationBox = '1011',
	kWindowBox = '1012',
	kViewBox = '1013',
	kTextField = '1014',  // every text field
	// To the application: open a folder chooser. Carrying a "file" string,
	// to the window or the project page: the path of a chosen folder.
	kChooseFolder = '1015',
	kBrowse = '1016',
	kCancel = '1337',
	// To the application at the end of a generation run, carrying the run's
	// GenerationReport: the application tells the user, and ends with a
	// failure status when a file could not be written.
	kGenerationDone = 'gdon',
};
