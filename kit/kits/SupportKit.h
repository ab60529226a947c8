#pragma once
#include <Autolock.h>
#include <Errors.h>
#include <Locker.h>
#include <OS.h>
#include <String.h>
#include <SupportDefs.h>
#include <TypeConstants.h>
