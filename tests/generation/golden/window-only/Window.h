/*
 * Declares a BWindow subclass that receives messages and, when asked to close, asks the
 * application to quit as well.
 */
#ifndef _Window_h_
#define _Window_h_

//-----------------------  Local includes  ----------------------


//----------------------- Global includes  ----------------------
#include <AppKit.h>
#include <SupportKit.h>
#include <InterfaceKit.h>
#include <iostream.h>
#include <stdio.h>
#include <stdlib.h>

class MyWindow
		 : public BWindow
{
public:
						MyWindow();
						~MyWindow();
	virtual void		MessageReceived(BMessage *message);
	virtual bool		QuitRequested();

private:

};

#endif
