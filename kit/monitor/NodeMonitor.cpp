/*
 * Passes the calls on to the default NodeWatcher. The forms that take a handler and looper wrap
 * them in a BMessenger first, so both kinds share one path.
 */
#include <NodeMonitor.h>

#include "NodeWatcher.h"

status_t watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	return BPrivate::NodeWatcher::Default().Watch(node, flags, target);
}

status_t watch_node(
	const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper)
{
	return watch_node(node, flags, BMessenger(handler, looper));
}

status_t stop_watching(BMessenger target)
{
	return BPrivate::NodeWatcher::Default().StopWatching(target);
}

status_t stop_watching(const BHandler* handler, const BLooper* looper)
{
	return stop_watching(BMessenger(handler, looper));
}
