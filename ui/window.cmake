# The Qt window: filled in with the main window.
