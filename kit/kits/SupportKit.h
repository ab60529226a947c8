#pragma once
#include <Errors.h>
#include <String.h>
#include <SupportDefs.h>
