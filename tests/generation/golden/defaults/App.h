/*
 * Declares the application class, which opens a MyWindow in ReadyToRun, and the signature its
 * constructor passes to BApplication.
 */
#ifndef _MyApp_h_
#define _MyApp_h_

#define ApplicationSignature "application/x-vnd.WizardApp"

#include <iostream.h>
#include <stdio.h>
#include <stdlib.h>
#include <AppKit.h>

#include "Window.h"

class MyApp : public BApplication
{
public:
						MyApp();
						~MyApp();
	virtual void		ReadyToRun();
private:
	MyWindow*			_MyWindow;

};

#endif
