<?php
ECHO (f('x'));
if ($a) {
  $b = "y";
}
?>
