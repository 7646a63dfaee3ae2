unit U;
{ note } (* x *)
begin
  s := 'it''s'; // c
end.
