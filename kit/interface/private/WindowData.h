#pragma once
// BWindow::Data: a window's state, shared by the files that make up
// BWindow: Window.cpp (its life, frame and look), WindowInput.cpp (what it
// does with input) and WindowRendering.cpp (how it draws).
#include <Button.h>
#include <MenuBar.h>
#include <View.h>
#include <Window.h>

#include "Canvas.h"
#include "MenuTracker.h"
#include "TimerQueue.h"
#include "WindowHost.h"
#include "WindowShortcut.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct BWindow::Data {
	// Posted to the window itself when a view changed; many changes before
	// the window gets to it make one render.
	static constexpr uint32 kUpdateMessage = '_wUP';
	static constexpr bigtime_t kDefaultPulseRate = 500 * 1000;
	static constexpr float kLargestSize = 32768;

	std::unique_ptr<BView> top;
	std::string title;
	BRect frame;
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	uint32 flags = 0;
	uint32 workspace = B_CURRENT_WORKSPACE;
	// DisableUpdates and BeginViewTransaction not ended yet: nothing is
	// drawn meanwhile.
	int32 updatesHeld = 0;
	float minWidth = 0;
	float maxWidth = kLargestSize;
	float minHeight = 0;
	float maxHeight = kLargestSize;
	float maxZoomWidth = kLargestSize;
	float maxZoomHeight = kLargestSize;
	bool zoomed = false;
	BRect unzoomed;  // the frame before Zoom()
	// The frame before the manager maximised the window, for the B_ZOOM
	// that follows; invalid for none.
	BRect zoomFrom;
	bool zoomTold = false;   // the default Zoom(origin, ...) ran
	bool zoomFills = false;  // the zoom limits leave the zoom the desktop's size

	BView* focus = nullptr;
	BButton* defaultButton = nullptr;
	std::vector<BPrivate::WindowShortcut> shortcuts;
	BMenuBar* keyMenuBar = nullptr;
	std::unique_ptr<BPrivate::MenuTracker> menus;
	// The pointer: where and with what buttons the last mouse event had it,
	// the view it was over, and the view that has the mouse event mask
	// until the buttons are let go.
	BPoint mousePosition;
	uint32 mouseButtons = 0;
	// What is being dragged, and how far from the dragged rectangle's left
	// top the pointer holds it; none when nothing is.
	std::unique_ptr<BMessage> drag;
	BPoint dragOffset;
	BView* mouseView = nullptr;
	BView* mouseMaskView = nullptr;
	uint32 mouseMask = 0;
	bool movesWanted = false;  // as the display was last told
	bool active = false;
	bool minimized = false;

	std::atomic<bool> updatePending{false};
	std::atomic<bool> rendering{false};
	bool destroying = false;

	bool shown = false;  // Show was called once: the loop runs
	bool quitting = false;
	int32 hideLevel = 1;            // Hide and Show nest; a new window is hidden once
	bool registered = false;        // with the application
	bool quitsApplication = false;  // counted in sQuitOnCloseWindows
	BPrivate::WindowHost* host = nullptr;
	bool onDisplay = false;
	// How the window draws itself on its display: made when the window is
	// first shown, used on the window's thread.
	std::unique_ptr<BPrivate::WindowRenderer> renderer;
	// Drawing outside Draw: the renderer's canvas on the image as shown,
	// clipped to the view last drawn with, and what was drawn on it since
	// (window coordinates); presented by Flush, at the end of each
	// message, or before the next render.
	BPrivate::Canvas* direct = nullptr;
	BView* directView = nullptr;
	BRect directChanged;

	bigtime_t pulseRate = kDefaultPulseRate;
	BPrivate::TimerQueue::Id pulseTimer = 0;
	bigtime_t pulseTimerRate = 0;  // the rate the timer runs at
	// Set while a B_PULSE waits in the queue, so that a busy window gets
	// one pulse, not a pile of them. Shared with the timer, which may run
	// as the window goes.
	std::shared_ptr<std::atomic<bool>> pulsePending = std::make_shared<std::atomic<bool>>(false);
};
