# Two libraries: High may use Low, Low may use nothing; Low is compiled with
# Qt Core alone, High with Qt's GUI, widgets and Svg.
set(LAYER_Low_DIRS "Source/Low")
set(LAYER_Low_USES "")
set(LAYER_Low_KIND Core)
list(APPEND LAYER_NAMES Low)
set(LAYER_High_DIRS "Source/High")
set(LAYER_High_USES "Low")
set(LAYER_High_KIND Gui)
set(LAYER_High_QT "Core;Gui;Widgets;Svg")
list(APPEND LAYER_NAMES High)
