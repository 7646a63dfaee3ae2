# Two libraries: High may use Low, Low may use nothing.
set(LAYER_Low_DIRS "Source/Low")
set(LAYER_Low_USES "")
list(APPEND LAYER_NAMES Low)
set(LAYER_High_DIRS "Source/High")
set(LAYER_High_USES "Low")
list(APPEND LAYER_NAMES High)
