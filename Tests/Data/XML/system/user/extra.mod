<!ATTLIST book lang CDATA #FIXED "fr">
