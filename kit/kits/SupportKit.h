#pragma once
#include <Errors.h>
#include <OS.h>
#include <String.h>
#include <SupportDefs.h>
