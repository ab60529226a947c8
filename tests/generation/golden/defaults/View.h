/*
 * Declares a BView subclass that takes messages, drawing and pulses through the hooks BView calls.
 */
#ifndef _View_h_
#define _View_h_

//-----------------------  Local includes  ----------------------


//----------------------- Global includes  ----------------------
#include <AppKit.h>
#include <SupportKit.h>
#include <InterfaceKit.h>
#include <iostream.h>
#include <stdio.h>
#include <stdlib.h>

class MyView
		: public BView
{
public:
						MyView(BRect frame, const char *name, uint32 resizeMask, uint32 flags);
						~MyView();
	virtual void		MessageReceived(BMessage *message);
	// Draw and Pulse override virtual hooks of BView, with or without the keyword here.
	void				Draw(BRect update);
	void				Pulse();

private:


};

#endif

