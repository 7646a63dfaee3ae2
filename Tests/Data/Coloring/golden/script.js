var a = [1, 'a'];
Date date = new Date();
s = "a\"b";
function f(x) {
  return x; // done
}
