hw.module @Leaf0(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.constant 1 : i8
  %v2 = arith.shrui %a, %v1 : i8
  %v3 = arith.cmpi ne, %v2, %v2 : i8
  %v4 = arith.select %v3, %v2, %v2 : i8
  %v5 = arith.andi %a, %v2 : i8
  %v6 = arith.constant 4 : i8
  %v7 = arith.shrui %a, %v6 : i8
  %v8 = arith.cmpi eq, %b, %v4 : i8
  %v9 = arith.select %v8, %b, %v4 : i8
  %v10 = arith.extui %a : i8 to i16
  %v11 = arith.muli %v10, %v10 : i16
  %v12 = arith.trunci %v11 : i16 to i8
  %v13 = arith.andi %v12, %a : i8
  %v14 = arith.constant 5 : i8
  %v15 = arith.shli %v7, %v14 : i8
  %v16 = arith.cmpi ne, %v9, %v12 : i8
  %v17 = arith.select %v16, %v9, %v12 : i8
  %v18 = arith.andi %v15, %v2 : i8
  %v19 = hw.wire %b {inner_sym = "w10"} : i8
  %v20 = arith.cmpi eq, %v15, %v15 : i8
  %v21 = arith.select %v20, %v15, %v15 : i8
  %v22 = arith.muli %v21, %v19 : i8
  %v23 = arith.ori %v13, %v19 : i8
  %v24 = arith.cmpi slt, %v22, %v7 : i8
  %v25 = arith.select %v24, %v22, %v7 : i8
  %v26 = arith.andi %v19, %v23 : i8
  %v27 = arith.constant 2 : i8
  %v28 = arith.shrsi %v9, %v27 : i8
  %v29 = arith.cmpi slt, %v21, %v5 : i8
  %v30 = arith.select %v29, %v21, %v5 : i8
  %v31 = arith.addi %v30, %v17 : i8
  %v32 = arith.subi %v26, %v2 : i8
  %v33 = arith.andi %v25, %v17 : i8
  %v34 = arith.cmpi slt, %v28, %b : i8
  %v35 = arith.select %v34, %v28, %b : i8
  %v36 = arith.cmpi ugt, %v32, %v26 : i8
  %v37 = arith.select %v36, %v32, %v26 : i8
  %v38 = arith.ori %v23, %v5 : i8
  %v39 = arith.subi %v22, %v35 : i8
  %v40 = arith.andi %v35, %v9 : i8
  %v41 = arith.andi %v38, %v17 : i8
  %v42 = arith.extui %v40 : i8 to i16
  %v43 = arith.muli %v42, %v42 : i16
  %v44 = arith.trunci %v43 : i16 to i8
  %v45 = arith.constant 4 : i8
  %v46 = arith.shrsi %v44, %v45 : i8
  %v47 = arith.andi %v32, %v19 : i8
  %v48 = hw.wire %v40 {inner_sym = "w30"} : i8
  %v49 = arith.constant 4 : i8
  %v50 = arith.shrui %v37, %v49 : i8
  %v51 = arith.cmpi eq, %v41, %v32 : i8
  %v52 = arith.select %v51, %v41, %v32 : i8
  %v53 = arith.andi %v48, %v31 : i8
  %v54 = arith.constant 5 : i8
  %v55 = arith.shrsi %v40, %v54 : i8
  %v56 = arith.muli %v39, %v52 : i8
  %v57 = arith.addi %v55, %v4 : i8
  %v58 = arith.extui %v52 : i8 to i16
  %v59 = arith.muli %v58, %v58 : i16
  %v60 = arith.trunci %v59 : i16 to i8
  %v61 = arith.cmpi slt, %v48, %v22 : i8
  %v62 = arith.select %v61, %v48, %v22 : i8
  %v63 = arith.muli %v57, %v17 : i8
  %v64 = arith.muli %v48, %v15 : i8
  %v65 = arith.muli %v50, %v63 : i8
  %v66 = arith.constant 6 : i8
  %v67 = arith.shrui %v55, %v66 : i8
  %v68 = arith.muli %v52, %b : i8
  %v69 = arith.muli %v62, %v18 : i8
  %v70 = arith.subi %v69, %v47 : i8
  %v71 = hw.wire %v64 {inner_sym = "w46"} : i8
  %v72 = arith.addi %v65, %v13 : i8
  %v73 = arith.cmpi ugt, %v62, %v40 : i8
  %v74 = arith.select %v73, %v62, %v40 : i8
  %v75 = arith.constant 6 : i8
  %v76 = arith.shrsi %v70, %v75 : i8
  %v77 = arith.xori %v65, %v48 : i8
  %v78 = arith.muli %v76, %v53 : i8
  %v79 = arith.constant 6 : i8
  %v80 = arith.shrui %v71, %v79 : i8
  %v81 = arith.muli %v69, %v2 : i8
  %v82 = arith.muli %v68, %v28 : i8
  %v83 = arith.cmpi slt, %v76, %v53 : i8
  %v84 = arith.select %v83, %v76, %v53 : i8
  %v85 = arith.addi %v80, %v81 : i8
  %v86 = arith.constant 5 : i8
  %v87 = arith.shrui %v74, %v86 : i8
  %v88 = arith.ori %v87, %v57 : i8
  %v89 = arith.addi %v77, %v32 : i8
  %v90 = arith.andi %v88, %v82 : i8
  %v91 = arith.constant 6 : i8
  %v92 = arith.shrui %v85, %v91 : i8
  %v93 = arith.muli %v87, %c : i8
  %v94 = arith.constant 1 : i8
  %v95 = arith.shli %v87, %v94 : i8
  hw.output %v95, %v93 : i8, i8
}

hw.module @Leaf1(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.extui %c : i8 to i16
  %v2 = arith.muli %v1, %v1 : i16
  %v3 = arith.trunci %v2 : i16 to i8
  %v4 = arith.xori %b, %c : i8
  %v5 = arith.muli %v3, %v4 : i8
  %v6 = arith.extui %v5 : i8 to i16
  %v7 = arith.muli %v6, %v6 : i16
  %v8 = arith.trunci %v7 : i16 to i8
  %v9 = arith.addi %v4, %b : i8
  %v10 = arith.cmpi ne, %b, %c : i8
  %v11 = arith.select %v10, %b, %c : i8
  %v12 = arith.muli %v11, %v3 : i8
  %v13 = arith.cmpi slt, %v12, %v11 : i8
  %v14 = arith.select %v13, %v12, %v11 : i8
  %v15 = arith.muli %v5, %b : i8
  %v16 = arith.andi %v12, %v15 : i8
  %v17 = arith.addi %v12, %v16 : i8
  %v18 = arith.andi %v11, %b : i8
  %v19 = arith.extui %v5 : i8 to i16
  %v20 = arith.muli %v19, %v19 : i16
  %v21 = arith.trunci %v20 : i16 to i8
  %v22 = arith.addi %v5, %v16 : i8
  %v23 = arith.constant 3 : i8
  %v24 = arith.shrui %v11, %v23 : i8
  %v25 = arith.extui %v21 : i8 to i16
  %v26 = arith.muli %v25, %v25 : i16
  %v27 = arith.trunci %v26 : i16 to i8
  %v28 = arith.extui %v18 : i8 to i16
  %v29 = arith.muli %v28, %v28 : i16
  %v30 = arith.trunci %v29 : i16 to i8
  %v31 = arith.addi %v11, %v12 : i8
  %v32 = arith.constant 4 : i8
  %v33 = arith.shli %v12, %v32 : i8
  %v34 = arith.cmpi ne, %v14, %v8 : i8
  %v35 = arith.select %v34, %v14, %v8 : i8
  %v36 = arith.cmpi ne, %v31, %v17 : i8
  %v37 = arith.select %v36, %v31, %v17 : i8
  %v38 = arith.subi %v18, %v33 : i8
  %v39 = arith.andi %v18, %v17 : i8
  %v40 = arith.cmpi ugt, %v35, %v12 : i8
  %v41 = arith.select %v40, %v35, %v12 : i8
  %v42 = arith.addi %v35, %v14 : i8
  %v43 = arith.addi %v33, %b : i8
  %v44 = arith.ori %v33, %v37 : i8
  %v45 = arith.andi %v38, %v14 : i8
  %v46 = arith.andi %v38, %v30 : i8
  %v47 = arith.xori %v37, %v45 : i8
  %v48 = arith.muli %v37, %v17 : i8
  %v49 = arith.muli %v42, %v5 : i8
  %v50 = arith.xori %v45, %v5 : i8
  %v51 = arith.constant 4 : i8
  %v52 = arith.shrui %v44, %v51 : i8
  %v53 = arith.ori %v42, %v31 : i8
  %v54 = arith.extui %v45 : i8 to i16
  %v55 = arith.muli %v54, %v54 : i16
  %v56 = arith.trunci %v55 : i16 to i8
  %v57 = arith.ori %v50, %v53 : i8
  %v58 = arith.subi %v46, %b : i8
  %v59 = arith.addi %v48, %v50 : i8
  %v60 = arith.cmpi eq, %v45, %v58 : i8
  %v61 = arith.select %v60, %v45, %v58 : i8
  %v62 = arith.andi %v52, %v46 : i8
  %v63 = arith.extui %v49 : i8 to i16
  %v64 = arith.muli %v63, %v63 : i16
  %v65 = arith.trunci %v64 : i16 to i8
  %v66 = arith.ori %v56, %v4 : i8
  %v67 = hw.wire %v52 {inner_sym = "w43"} : i8
  %v68 = arith.cmpi slt, %v53, %v31 : i8
  %v69 = arith.select %v68, %v53, %v31 : i8
  %v70 = arith.muli %v65, %v56 : i8
  %v71 = arith.ori %v58, %v12 : i8
  %v72 = arith.extui %v56 : i8 to i16
  %v73 = arith.muli %v72, %v72 : i16
  %v74 = arith.trunci %v73 : i16 to i8
  %v75 = arith.ori %v70, %v62 : i8
  %v76 = arith.cmpi ne, %v75, %v65 : i8
  %v77 = arith.select %v76, %v75, %v65 : i8
  %v78 = arith.subi %v69, %v49 : i8
  %v79 = arith.muli %v77, %v21 : i8
  %v80 = arith.cmpi sgt, %v78, %v43 : i8
  %v81 = arith.select %v80, %v78, %v43 : i8
  %v82 = arith.ori %v77, %v43 : i8
  %v83 = arith.muli %v75, %v78 : i8
  %v84 = arith.xori %v78, %b : i8
  %v85 = hw.wire %v82 {inner_sym = "w56"} : i8
  %v86 = arith.subi %v78, %v53 : i8
  %v87 = arith.constant 7 : i8
  %v88 = arith.shrui %v75, %v87 : i8
  %v89 = arith.ori %v82, %v15 : i8
  %v90 = arith.subi %v84, %a : i8
  %v91 = arith.xori %v86, %v82 : i8
  %v92 = arith.constant 3 : i8
  %v93 = arith.shrui %v82, %v92 : i8
  %v94 = arith.constant 3 : i8
  %v95 = arith.shrsi %v83, %v94 : i8
  %v96 = arith.constant 6 : i8
  %v97 = arith.shli %v95, %v96 : i8
  %v98 = arith.xori %v83, %v93 : i8
  hw.output %v98, %v97 : i8, i8
}

hw.module @Leaf2(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.muli %c, %a : i8
  %v2 = arith.subi %c, %c : i8
  %v3 = arith.cmpi eq, %v1, %v2 : i8
  %v4 = arith.select %v3, %v1, %v2 : i8
  %v5 = arith.extui %v2 : i8 to i16
  %v6 = arith.muli %v5, %v5 : i16
  %v7 = arith.trunci %v6 : i16 to i8
  %v8 = arith.constant 3 : i8
  %v9 = arith.shrui %b, %v8 : i8
  %v10 = arith.xori %a, %v9 : i8
  %v11 = arith.ori %v4, %v7 : i8
  %v12 = arith.cmpi ugt, %v10, %a : i8
  %v13 = arith.select %v12, %v10, %a : i8
  %v14 = hw.wire %v2 {inner_sym = "w8"} : i8
  %v15 = arith.subi %v14, %b : i8
  %v16 = hw.wire %v13 {inner_sym = "w10"} : i8
  %v17 = arith.constant 7 : i8
  %v18 = arith.shli %v1, %v17 : i8
  %v19 = hw.wire %v11 {inner_sym = "w12"} : i8
  %v20 = arith.extui %v13 : i8 to i16
  %v21 = arith.muli %v20, %v20 : i16
  %v22 = arith.trunci %v21 : i16 to i8
  %v23 = arith.extui %v15 : i8 to i16
  %v24 = arith.muli %v23, %v23 : i16
  %v25 = arith.trunci %v24 : i16 to i8
  %v26 = arith.constant 1 : i8
  %v27 = arith.shrui %v16, %v26 : i8
  %v28 = arith.constant 6 : i8
  %v29 = arith.shrui %v16, %v28 : i8
  %v30 = arith.addi %v18, %v25 : i8
  %v31 = hw.wire %v25 {inner_sym = "w18"} : i8
  %v32 = arith.constant 5 : i8
  %v33 = arith.shli %v13, %v32 : i8
  %v34 = arith.cmpi slt, %v18, %v4 : i8
  %v35 = arith.select %v34, %v18, %v4 : i8
  %v36 = arith.muli %v19, %v10 : i8
  %v37 = arith.constant 4 : i8
  %v38 = arith.shli %v25, %v37 : i8
  %v39 = arith.addi %v31, %v16 : i8
  %v40 = arith.cmpi ne, %v36, %v15 : i8
  %v41 = arith.select %v40, %v36, %v15 : i8
  %v42 = arith.addi %v25, %v38 : i8
  %v43 = arith.ori %v42, %a : i8
  %v44 = arith.xori %v42, %v36 : i8
  %v45 = hw.wire %v31 {inner_sym = "w28"} : i8
  %v46 = arith.andi %v43, %v29 : i8
  %v47 = arith.addi %v39, %v30 : i8
  %v48 = arith.muli %v47, %v42 : i8
  %v49 = arith.xori %v43, %v31 : i8
  %v50 = arith.constant 6 : i8
  %v51 = arith.shrui %v45, %v50 : i8
  %v52 = arith.muli %v47, %a : i8
  %v53 = arith.constant 2 : i8
  %v54 = arith.shrui %v52, %v53 : i8
  %v55 = arith.constant 6 : i8
  %v56 = arith.shrsi %v49, %v55 : i8
  %v57 = hw.wire %v46 {inner_sym = "w37"} : i8
  %v58 = arith.subi %v56, %v47 : i8
  %v59 = arith.ori %v44, %v36 : i8
  %v60 = arith.ori %v52, %v31 : i8
  %v61 = arith.constant 4 : i8
  %v62 = arith.shrsi %v60, %v61 : i8
  %v63 = arith.xori %v60, %v27 : i8
  %v64 = arith.subi %v63, %v57 : i8
  %v65 = arith.constant 7 : i8
  %v66 = arith.shli %v58, %v65 : i8
  %v67 = arith.cmpi slt, %v63, %a : i8
  %v68 = arith.select %v67, %v63, %a : i8
  %v69 = arith.extui %v68 : i8 to i16
  %v70 = arith.muli %v69, %v69 : i16
  %v71 = arith.trunci %v70 : i16 to i8
  %v72 = arith.extui %v64 : i8 to i16
  %v73 = arith.muli %v72, %v72 : i16
  %v74 = arith.trunci %v73 : i16 to i8
  %v75 = arith.subi %v60, %v45 : i8
  %v76 = arith.ori %v57, %v25 : i8
  %v77 = arith.addi %v74, %v41 : i8
  %v78 = arith.addi %v76, %v42 : i8
  %v79 = arith.xori %v78, %v13 : i8
  %v80 = arith.muli %v78, %v62 : i8
  %v81 = arith.constant 2 : i8
  %v82 = arith.shli %v68, %v81 : i8
  %v83 = arith.extui %v74 : i8 to i16
  %v84 = arith.muli %v83, %v83 : i16
  %v85 = arith.trunci %v84 : i16 to i8
  %v86 = arith.muli %v79, %v59 : i8
  %v87 = arith.addi %v80, %v66 : i8
  %v88 = arith.xori %v86, %v66 : i8
  %v89 = hw.wire %v85 {inner_sym = "w59"} : i8
  %v90 = arith.andi %v89, %v18 : i8
  %v91 = arith.constant 7 : i8
  %v92 = arith.shrui %v78, %v91 : i8
  %v93 = arith.extui %v85 : i8 to i16
  %v94 = arith.muli %v93, %v93 : i16
  %v95 = arith.trunci %v94 : i16 to i8
  %v96 = arith.xori %v90, %v45 : i8
  %v97 = arith.muli %v92, %v75 : i8
  %v98 = arith.extui %v86 : i8 to i16
  %v99 = arith.muli %v98, %v98 : i16
  %v100 = arith.trunci %v99 : i16 to i8
  %v101 = arith.ori %v97, %v31 : i8
  %v102 = arith.ori %v101, %v27 : i8
  %v103 = hw.wire %v96 {inner_sym = "w68"} : i8
  %v104 = arith.muli %v89, %v80 : i8
  %v105 = arith.addi %v97, %v44 : i8
  %v106 = arith.cmpi eq, %v105, %v56 : i8
  %v107 = arith.select %v106, %v105, %v56 : i8
  %v108 = arith.andi %v101, %v58 : i8
  %v109 = arith.extui %v96 : i8 to i16
  %v110 = arith.muli %v109, %v109 : i16
  %v111 = arith.trunci %v110 : i16 to i8
  %v112 = arith.subi %v107, %c : i8
  %v113 = arith.constant 7 : i8
  %v114 = arith.shrsi %v105, %v113 : i8
  %v115 = hw.wire %v111 {inner_sym = "w76"} : i8
  %v116 = arith.ori %v104, %v19 : i8
  %v117 = arith.constant 4 : i8
  %v118 = arith.shli %v102, %v117 : i8
  %v119 = arith.subi %v111, %v31 : i8
  %v120 = arith.ori %v108, %v86 : i8
  %v121 = arith.constant 6 : i8
  %v122 = arith.shrui %v108, %v121 : i8
  %v123 = arith.subi %v119, %v18 : i8
  %v124 = hw.wire %v107 {inner_sym = "w83"} : i8
  %v125 = arith.cmpi sgt, %v119, %v57 : i8
  %v126 = arith.select %v125, %v119, %v57 : i8
  %v127 = arith.cmpi sgt, %v116, %v38 : i8
  %v128 = arith.select %v127, %v116, %v38 : i8
  %v129 = arith.addi %v126, %v29 : i8
  %v130 = arith.ori %v116, %v123 : i8
  hw.output %v130, %v129 : i8, i8
}

hw.module @Leaf3(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.constant 1 : i8
  %v2 = arith.shrui %b, %v1 : i8
  %v3 = arith.constant 1 : i8
  %v4 = arith.shrsi %c, %v3 : i8
  %v5 = arith.muli %b, %a : i8
  %v6 = arith.cmpi ne, %v2, %a : i8
  %v7 = arith.select %v6, %v2, %a : i8
  %v8 = arith.xori %v5, %b : i8
  %v9 = arith.andi %v2, %v8 : i8
  %v10 = arith.xori %v4, %v4 : i8
  %v11 = arith.constant 5 : i8
  %v12 = arith.shrsi %v2, %v11 : i8
  %v13 = arith.xori %v7, %v10 : i8
  %v14 = arith.constant 3 : i8
  %v15 = arith.shrsi %v9, %v14 : i8
  %v16 = arith.ori %v4, %v13 : i8
  %v17 = arith.xori %v15, %b : i8
  %v18 = arith.addi %v15, %v13 : i8
  %v19 = arith.addi %v5, %v4 : i8
  %v20 = arith.extui %v13 : i8 to i16
  %v21 = arith.muli %v20, %v20 : i16
  %v22 = arith.trunci %v21 : i16 to i8
  %v23 = arith.andi %v8, %v19 : i8
  %v24 = arith.addi %v9, %v12 : i8
  %v25 = arith.xori %v9, %v17 : i8
  %v26 = arith.addi %v18, %v17 : i8
  %v27 = arith.cmpi slt, %v17, %c : i8
  %v28 = arith.select %v27, %v17, %c : i8
  %v29 = arith.cmpi eq, %v15, %v10 : i8
  %v30 = arith.select %v29, %v15, %v10 : i8
  %v31 = arith.extui %v15 : i8 to i16
  %v32 = arith.muli %v31, %v31 : i16
  %v33 = arith.trunci %v32 : i16 to i8
  %v34 = arith.muli %v33, %v4 : i8
  %v35 = arith.cmpi slt, %v18, %v26 : i8
  %v36 = arith.select %v35, %v18, %v26 : i8
  %v37 = arith.ori %v23, %v19 : i8
  %v38 = arith.andi %v26, %v19 : i8
  %v39 = hw.wire %v36 {inner_sym = "w26"} : i8
  %v40 = arith.andi %v38, %v36 : i8
  %v41 = arith.ori %v37, %v30 : i8
  %v42 = arith.cmpi slt, %v38, %b : i8
  %v43 = arith.select %v42, %v38, %b : i8
  %v44 = arith.cmpi sgt, %v33, %v30 : i8
  %v45 = arith.select %v44, %v33, %v30 : i8
  %v46 = arith.muli %v30, %v36 : i8
  %v47 = arith.muli %v33, %c : i8
  %v48 = arith.cmpi slt, %v46, %v46 : i8
  %v49 = arith.select %v48, %v46, %v46 : i8
  %v50 = arith.muli %v40, %v28 : i8
  %v51 = arith.ori %v50, %v45 : i8
  %v52 = arith.muli %v38, %v10 : i8
  %v53 = arith.extui %v45 : i8 to i16
  %v54 = arith.muli %v53, %v53 : i16
  %v55 = arith.trunci %v54 : i16 to i8
  %v56 = arith.constant 4 : i8
  %v57 = arith.shrui %v49, %v56 : i8
  %v58 = arith.extui %v57 : i8 to i16
  %v59 = arith.muli %v58, %v58 : i16
  %v60 = arith.trunci %v59 : i16 to i8
  %v61 = arith.cmpi eq, %v43, %v50 : i8
  %v62 = arith.select %v61, %v43, %v50 : i8
  %v63 = arith.ori %v55, %v41 : i8
  %v64 = arith.extui %v50 : i8 to i16
  %v65 = arith.muli %v64, %v64 : i16
  %v66 = arith.trunci %v65 : i16 to i8
  %v67 = arith.cmpi slt, %v66, %v26 : i8
  %v68 = arith.select %v67, %v66, %v26 : i8
  %v69 = hw.wire %v66 {inner_sym = "w44"} : i8
  %v70 = arith.muli %v62, %v51 : i8
  %v71 = arith.subi %v52, %b : i8
  %v72 = arith.subi %v57, %v49 : i8
  %v73 = arith.extui %v57 : i8 to i16
  %v74 = arith.muli %v73, %v73 : i16
  %v75 = arith.trunci %v74 : i16 to i8
  %v76 = arith.addi %v75, %v52 : i8
  %v77 = arith.cmpi slt, %v71, %v62 : i8
  %v78 = arith.select %v77, %v71, %v62 : i8
  %v79 = arith.cmpi eq, %v66, %v19 : i8
  %v80 = arith.select %v79, %v66, %v19 : i8
  %v81 = arith.constant 1 : i8
  %v82 = arith.shli %v75, %v81 : i8
  %v83 = arith.cmpi ne, %v69, %v57 : i8
  %v84 = arith.select %v83, %v69, %v57 : i8
  %v85 = arith.ori %v75, %b : i8
  %v86 = arith.muli %v78, %v66 : i8
  %v87 = arith.andi %v72, %v51 : i8
  %v88 = arith.extui %v75 : i8 to i16
  %v89 = arith.muli %v88, %v88 : i16
  %v90 = arith.trunci %v89 : i16 to i8
  %v91 = arith.subi %v80, %v46 : i8
  %v92 = arith.cmpi slt, %v91, %v4 : i8
  %v93 = arith.select %v92, %v91, %v4 : i8
  %v94 = arith.ori %v75, %v69 : i8
  hw.output %v94, %v93 : i8, i8
}

hw.module @Leaf4(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.andi %b, %a : i8
  %v2 = arith.constant 3 : i8
  %v3 = arith.shrui %v1, %v2 : i8
  %v4 = arith.ori %c, %a : i8
  %v5 = arith.xori %c, %v3 : i8
  %v6 = arith.xori %v5, %v3 : i8
  %v7 = arith.constant 5 : i8
  %v8 = arith.shrsi %v3, %v7 : i8
  %v9 = arith.muli %v3, %v6 : i8
  %v10 = arith.subi %v6, %v9 : i8
  %v11 = arith.xori %c, %v3 : i8
  %v12 = arith.xori %v5, %v11 : i8
  %v13 = arith.constant 4 : i8
  %v14 = arith.shrui %v5, %v13 : i8
  %v15 = hw.wire %v12 {inner_sym = "w11"} : i8
  %v16 = arith.extui %v3 : i8 to i16
  %v17 = arith.muli %v16, %v16 : i16
  %v18 = arith.trunci %v17 : i16 to i8
  %v19 = arith.muli %v8, %v15 : i8
  %v20 = arith.cmpi slt, %v10, %v18 : i8
  %v21 = arith.select %v20, %v10, %v18 : i8
  %v22 = arith.muli %v6, %v18 : i8
  %v23 = arith.subi %v9, %a : i8
  %v24 = arith.cmpi ugt, %v14, %v3 : i8
  %v25 = arith.select %v24, %v14, %v3 : i8
  %v26 = arith.cmpi ugt, %v18, %v8 : i8
  %v27 = arith.select %v26, %v18, %v8 : i8
  %v28 = arith.andi %v19, %v8 : i8
  %v29 = arith.xori %v22, %v5 : i8
  %v30 = arith.cmpi sgt, %v22, %v28 : i8
  %v31 = arith.select %v30, %v22, %v28 : i8
  %v32 = arith.subi %v18, %v5 : i8
  %v33 = arith.muli %v15, %v1 : i8
  %v34 = arith.xori %v19, %v12 : i8
  %v35 = arith.cmpi sgt, %v19, %c : i8
  %v36 = arith.select %v35, %v19, %c : i8
  %v37 = arith.constant 2 : i8
  %v38 = arith.shrsi %v21, %v37 : i8
  %v39 = arith.addi %v22, %v25 : i8
  %v40 = arith.cmpi eq, %v38, %v14 : i8
  %v41 = arith.select %v40, %v38, %v14 : i8
  %v42 = hw.wire %v39 {inner_sym = "w29"} : i8
  %v43 = arith.subi %v42, %v1 : i8
  %v44 = arith.constant 1 : i8
  %v45 = arith.shrsi %v29, %v44 : i8
  %v46 = arith.andi %v43, %v42 : i8
  %v47 = arith.extui %v32 : i8 to i16
  %v48 = arith.muli %v47, %v47 : i16
  %v49 = arith.trunci %v48 : i16 to i8
  %v50 = arith.subi %v41, %v12 : i8
  %v51 = arith.muli %v42, %v45 : i8
  %v52 = arith.extui %v50 : i8 to i16
  %v53 = arith.muli %v52, %v52 : i16
  %v54 = arith.trunci %v53 : i16 to i8
  %v55 = arith.extui %v50 : i8 to i16
  %v56 = arith.muli %v55, %v55 : i16
  %v57 = arith.trunci %v56 : i16 to i8
  %v58 = arith.extui %v39 : i8 to i16
  %v59 = arith.muli %v58, %v58 : i16
  %v60 = arith.trunci %v59 : i16 to i8
  %v61 = arith.cmpi slt, %v60, %v28 : i8
  %v62 = arith.select %v61, %v60, %v28 : i8
  %v63 = arith.muli %v60, %v36 : i8
  %v64 = arith.cmpi ugt, %v43, %v15 : i8
  %v65 = arith.select %v64, %v43, %v15 : i8
  %v66 = arith.andi %v65, %v18 : i8
  %v67 = arith.andi %v51, %v12 : i8
  %v68 = arith.constant 5 : i8
  %v69 = arith.shrsi %v65, %v68 : i8
  %v70 = arith.muli %v62, %v21 : i8
  %v71 = arith.andi %v60, %v21 : i8
  %v72 = arith.andi %v63, %v51 : i8
  %v73 = arith.subi %v60, %v51 : i8
  %v74 = arith.cmpi sgt, %v71, %v65 : i8
  %v75 = arith.select %v74, %v71, %v65 : i8
  %v76 = arith.muli %v60, %v42 : i8
  %v77 = arith.subi %v65, %v60 : i8
  %v78 = arith.muli %v72, %v39 : i8
  %v79 = arith.muli %v67, %v65 : i8
  %v80 = arith.xori %v78, %v45 : i8
  %v81 = arith.addi %v70, %v63 : i8
  %v82 = arith.ori %v72, %v42 : i8
  %v83 = arith.constant 3 : i8
  %v84 = arith.shli %v75, %v83 : i8
  %v85 = arith.cmpi ugt, %v76, %v75 : i8
  %v86 = arith.select %v85, %v76, %v75 : i8
  %v87 = arith.muli %v86, %v15 : i8
  %v88 = arith.constant 5 : i8
  %v89 = arith.shrsi %v79, %v88 : i8
  %v90 = arith.muli %v75, %v18 : i8
  %v91 = arith.subi %v77, %v42 : i8
  %v92 = arith.constant 1 : i8
  %v93 = arith.shli %v77, %v92 : i8
  %v94 = arith.cmpi slt, %v79, %v51 : i8
  %v95 = arith.select %v94, %v79, %v51 : i8
  %v96 = arith.muli %v90, %v5 : i8
  %v97 = arith.muli %v82, %v73 : i8
  %v98 = hw.wire %v96 {inner_sym = "w67"} : i8
  %v99 = arith.addi %v90, %v46 : i8
  %v100 = arith.muli %v91, %v15 : i8
  %v101 = arith.extui %v99 : i8 to i16
  %v102 = arith.muli %v101, %v101 : i16
  %v103 = arith.trunci %v102 : i16 to i8
  %v104 = arith.constant 1 : i8
  %v105 = arith.shrsi %v93, %v104 : i8
  %v106 = arith.constant 4 : i8
  %v107 = arith.shrsi %v105, %v106 : i8
  %v108 = arith.subi %v98, %v51 : i8
  %v109 = arith.constant 1 : i8
  %v110 = arith.shrsi %v103, %v109 : i8
  %v111 = arith.subi %v96, %v39 : i8
  %v112 = arith.extui %v99 : i8 to i16
  %v113 = arith.muli %v112, %v112 : i16
  %v114 = arith.trunci %v113 : i16 to i8
  %v115 = arith.ori %v108, %v45 : i8
  %v116 = arith.xori %v99, %v73 : i8
  %v117 = arith.xori %v107, %v8 : i8
  %v118 = hw.wire %v108 {inner_sym = "w80"} : i8
  %v119 = arith.constant 6 : i8
  %v120 = arith.shrsi %v118, %v119 : i8
  %v121 = arith.xori %v110, %v80 : i8
  %v122 = arith.subi %v107, %v105 : i8
  hw.output %v122, %v121 : i8, i8
}

hw.module @Leaf5(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.extui %a : i8 to i16
  %v2 = arith.muli %v1, %v1 : i16
  %v3 = arith.trunci %v2 : i16 to i8
  %v4 = arith.cmpi slt, %c, %c : i8
  %v5 = arith.select %v4, %c, %c : i8
  %v6 = arith.andi %v3, %v3 : i8
  %v7 = arith.muli %v5, %b : i8
  %v8 = arith.xori %v6, %v7 : i8
  %v9 = arith.constant 7 : i8
  %v10 = arith.shrsi %a, %v9 : i8
  %v11 = arith.andi %v10, %b : i8
  %v12 = arith.xori %v7, %v11 : i8
  %v13 = arith.andi %v6, %v7 : i8
  %v14 = arith.constant 4 : i8
  %v15 = arith.shli %a, %v14 : i8
  %v16 = arith.constant 7 : i8
  %v17 = arith.shli %v15, %v16 : i8
  %v18 = arith.cmpi ugt, %v13, %c : i8
  %v19 = arith.select %v18, %v13, %c : i8
  %v20 = arith.muli %v10, %v10 : i8
  %v21 = arith.cmpi sgt, %v17, %v13 : i8
  %v22 = arith.select %v21, %v17, %v13 : i8
  %v23 = arith.cmpi eq, %v10, %v8 : i8
  %v24 = arith.select %v23, %v10, %v8 : i8
  %v25 = arith.constant 1 : i8
  %v26 = arith.shli %v13, %v25 : i8
  %v27 = arith.extui %v15 : i8 to i16
  %v28 = arith.muli %v27, %v27 : i16
  %v29 = arith.trunci %v28 : i16 to i8
  %v30 = arith.extui %v17 : i8 to i16
  %v31 = arith.muli %v30, %v30 : i16
  %v32 = arith.trunci %v31 : i16 to i8
  %v33 = arith.constant 4 : i8
  %v34 = arith.shrui %v11, %v33 : i8
  %v35 = arith.andi %v19, %v12 : i8
  %v36 = arith.cmpi ugt, %v19, %v32 : i8
  %v37 = arith.select %v36, %v19, %v32 : i8
  %v38 = arith.xori %v15, %v12 : i8
  %v39 = arith.ori %v34, %v6 : i8
  %v40 = arith.constant 7 : i8
  %v41 = arith.shrsi %v34, %v40 : i8
  %v42 = arith.andi %v38, %a : i8
  %v43 = arith.extui %v35 : i8 to i16
  %v44 = arith.muli %v43, %v43 : i16
  %v45 = arith.trunci %v44 : i16 to i8
  %v46 = arith.cmpi ne, %v29, %v15 : i8
  %v47 = arith.select %v46, %v29, %v15 : i8
  %v48 = arith.xori %v37, %v12 : i8
  %v49 = arith.xori %v47, %v19 : i8
  %v50 = arith.andi %v42, %v15 : i8
  %v51 = arith.ori %v47, %v8 : i8
  %v52 = arith.subi %v41, %v10 : i8
  %v53 = arith.addi %v47, %v7 : i8
  %v54 = arith.constant 7 : i8
  %v55 = arith.shrui %v41, %v54 : i8
  %v56 = arith.constant 2 : i8
  %v57 = arith.shrsi %v47, %v56 : i8
  %v58 = arith.cmpi sgt, %v48, %b : i8
  %v59 = arith.select %v58, %v48, %b : i8
  %v60 = arith.ori %v57, %v19 : i8
  %v61 = arith.constant 7 : i8
  %v62 = arith.shli %v45, %v61 : i8
  %v63 = hw.wire %v49 {inner_sym = "w38"} : i8
  %v64 = arith.ori %v51, %v5 : i8
  %v65 = hw.wire %v51 {inner_sym = "w40"} : i8
  %v66 = arith.subi %v50, %v50 : i8
  %v67 = arith.xori %v51, %v51 : i8
  %v68 = arith.ori %v64, %v66 : i8
  %v69 = arith.constant 2 : i8
  %v70 = arith.shrui %v65, %v69 : i8
  %v71 = arith.cmpi eq, %v57, %v55 : i8
  %v72 = arith.select %v71, %v57, %v55 : i8
  %v73 = arith.xori %v67, %v7 : i8
  %v74 = arith.cmpi ne, %v59, %v51 : i8
  %v75 = arith.select %v74, %v59, %v51 : i8
  %v76 = arith.cmpi sgt, %v60, %v29 : i8
  %v77 = arith.select %v76, %v60, %v29 : i8
  %v78 = arith.ori %v68, %v12 : i8
  %v79 = arith.muli %v73, %v67 : i8
  %v80 = arith.cmpi ugt, %v78, %v45 : i8
  %v81 = arith.select %v80, %v78, %v45 : i8
  %v82 = arith.cmpi sgt, %v77, %v12 : i8
  %v83 = arith.select %v82, %v77, %v12 : i8
  %v84 = arith.constant 7 : i8
  %v85 = arith.shrui %v70, %v84 : i8
  %v86 = arith.ori %v70, %v22 : i8
  %v87 = arith.xori %v72, %v73 : i8
  %v88 = arith.constant 3 : i8
  %v89 = arith.shli %v87, %v88 : i8
  %v90 = arith.andi %v78, %v35 : i8
  %v91 = arith.subi %v85, %a : i8
  %v92 = hw.wire %v81 {inner_sym = "w59"} : i8
  %v93 = arith.ori %v90, %v52 : i8
  %v94 = arith.ori %v87, %v48 : i8
  %v95 = arith.xori %v90, %v75 : i8
  %v96 = arith.subi %v94, %v11 : i8
  %v97 = arith.cmpi sgt, %v83, %v3 : i8
  %v98 = arith.select %v97, %v83, %v3 : i8
  %v99 = arith.ori %v96, %v24 : i8
  %v100 = arith.constant 5 : i8
  %v101 = arith.shli %v98, %v100 : i8
  %v102 = arith.extui %v94 : i8 to i16
  %v103 = arith.muli %v102, %v102 : i16
  %v104 = arith.trunci %v103 : i16 to i8
  %v105 = arith.muli %v101, %v75 : i8
  %v106 = arith.cmpi slt, %v92, %v45 : i8
  %v107 = arith.select %v106, %v92, %v45 : i8
  %v108 = arith.cmpi ugt, %v96, %v92 : i8
  %v109 = arith.select %v108, %v96, %v92 : i8
  %v110 = arith.subi %v104, %v59 : i8
  %v111 = arith.cmpi ugt, %v93, %v57 : i8
  %v112 = arith.select %v111, %v93, %v57 : i8
  %v113 = arith.constant 7 : i8
  %v114 = arith.shrui %v109, %v113 : i8
  %v115 = arith.muli %v95, %v7 : i8
  %v116 = arith.addi %v99, %v17 : i8
  %v117 = arith.extui %v115 : i8 to i16
  %v118 = arith.muli %v117, %v117 : i16
  %v119 = arith.trunci %v118 : i16 to i8
  %v120 = arith.ori %v105, %v94 : i8
  %v121 = arith.andi %v120, %v42 : i8
  %v122 = arith.constant 7 : i8
  %v123 = arith.shrsi %v116, %v122 : i8
  %v124 = arith.constant 6 : i8
  %v125 = arith.shli %v123, %v124 : i8
  hw.output %v125, %v123 : i8, i8
}

hw.module @Leaf6(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.xori %c, %b : i8
  %v2 = arith.addi %b, %c : i8
  %v3 = arith.constant 2 : i8
  %v4 = arith.shrui %v2, %v3 : i8
  %v5 = hw.wire %v4 {inner_sym = "w3"} : i8
  %v6 = arith.xori %v1, %a : i8
  %v7 = arith.cmpi ugt, %c, %c : i8
  %v8 = arith.select %v7, %c, %c : i8
  %v9 = arith.subi %a, %v6 : i8
  %v10 = arith.subi %v8, %v4 : i8
  %v11 = arith.andi %v10, %a : i8
  %v12 = arith.cmpi ugt, %v1, %c : i8
  %v13 = arith.select %v12, %v1, %c : i8
  %v14 = arith.ori %v9, %v5 : i8
  %v15 = arith.xori %v4, %v4 : i8
  %v16 = arith.extui %v2 : i8 to i16
  %v17 = arith.muli %v16, %v16 : i16
  %v18 = arith.trunci %v17 : i16 to i8
  %v19 = arith.extui %v11 : i8 to i16
  %v20 = arith.muli %v19, %v19 : i16
  %v21 = arith.trunci %v20 : i16 to i8
  %v22 = arith.cmpi slt, %v6, %v2 : i8
  %v23 = arith.select %v22, %v6, %v2 : i8
  %v24 = arith.addi %v18, %v21 : i8
  %v25 = hw.wire %v21 {inner_sym = "w16"} : i8
  %v26 = arith.ori %v15, %v21 : i8
  %v27 = arith.constant 3 : i8
  %v28 = arith.shrui %v18, %v27 : i8
  %v29 = hw.wire %v10 {inner_sym = "w19"} : i8
  %v30 = hw.wire %v24 {inner_sym = "w20"} : i8
  %v31 = arith.muli %v28, %v30 : i8
  %v32 = arith.cmpi ugt, %v29, %v24 : i8
  %v33 = arith.select %v32, %v29, %v24 : i8
  %v34 = arith.extui %v24 : i8 to i16
  %v35 = arith.muli %v34, %v34 : i16
  %v36 = arith.trunci %v35 : i16 to i8
  %v37 = arith.extui %v26 : i8 to i16
  %v38 = arith.muli %v37, %v37 : i16
  %v39 = arith.trunci %v38 : i16 to i8
  %v40 = arith.addi %v31, %v33 : i8
  %v41 = arith.constant 5 : i8
  %v42 = arith.shrsi %v24, %v41 : i8
  %v43 = arith.muli %v30, %v10 : i8
  %v44 = arith.cmpi slt, %v25, %v26 : i8
  %v45 = arith.select %v44, %v25, %v26 : i8
  %v46 = arith.constant 7 : i8
  %v47 = arith.shrsi %v39, %v46 : i8
  %v48 = arith.subi %v42, %a : i8
  %v49 = arith.extui %v39 : i8 to i16
  %v50 = arith.muli %v49, %v49 : i16
  %v51 = arith.trunci %v50 : i16 to i8
  %v52 = arith.ori %v47, %v9 : i8
  %v53 = arith.andi %v42, %v47 : i8
  %v54 = arith.cmpi ugt, %v43, %v21 : i8
  %v55 = arith.select %v54, %v43, %v21 : i8
  %v56 = arith.xori %v55, %v2 : i8
  %v57 = arith.ori %v45, %v33 : i8
  %v58 = arith.addi %v55, %v4 : i8
  %v59 = arith.cmpi eq, %v48, %v36 : i8
  %v60 = arith.select %v59, %v48, %v36 : i8
  %v61 = arith.muli %v56, %v60 : i8
  %v62 = arith.xori %v47, %v23 : i8
  %v63 = arith.muli %v62, %v47 : i8
  %v64 = arith.cmpi eq, %v53, %v51 : i8
  %v65 = arith.select %v64, %v53, %v51 : i8
  %v66 = arith.constant 7 : i8
  %v67 = arith.shrsi %v57, %v66 : i8
  %v68 = arith.xori %v61, %v30 : i8
  %v69 = arith.xori %v60, %v36 : i8
  %v70 = arith.xori %v65, %c : i8
  %v71 = arith.constant 7 : i8
  %v72 = arith.shrsi %v69, %v71 : i8
  %v73 = arith.addi %v61, %v15 : i8
  %v74 = arith.constant 1 : i8
  %v75 = arith.shrsi %v70, %v74 : i8
  %v76 = arith.addi %v63, %v72 : i8
  %v77 = arith.ori %v70, %v28 : i8
  %v78 = arith.cmpi eq, %v67, %v58 : i8
  %v79 = arith.select %v78, %v67, %v58 : i8
  %v80 = arith.subi %v73, %c : i8
  %v81 = arith.addi %v76, %c : i8
  %v82 = arith.subi %v68, %v48 : i8
  %v83 = arith.subi %v79, %v13 : i8
  %v84 = arith.ori %v73, %v45 : i8
  %v85 = arith.xori %v79, %v84 : i8
  %v86 = arith.subi %v83, %v11 : i8
  %v87 = arith.constant 5 : i8
  %v88 = arith.shrui %v79, %v87 : i8
  %v89 = arith.constant 4 : i8
  %v90 = arith.shli %v81, %v89 : i8
  %v91 = hw.wire %v88 {inner_sym = "w62"} : i8
  %v92 = arith.cmpi slt, %v88, %v62 : i8
  %v93 = arith.select %v92, %v88, %v62 : i8
  %v94 = arith.xori %v85, %v31 : i8
  %v95 = arith.andi %v88, %v90 : i8
  %v96 = arith.constant 5 : i8
  %v97 = arith.shrui %v95, %v96 : i8
  %v98 = arith.muli %v86, %v94 : i8
  %v99 = arith.constant 3 : i8
  %v100 = arith.shrui %v91, %v99 : i8
  %v101 = arith.andi %v97, %v4 : i8
  %v102 = arith.ori %v93, %v42 : i8
  %v103 = arith.muli %v102, %v84 : i8
  %v104 = arith.constant 4 : i8
  %v105 = arith.shrui %v102, %v104 : i8
  %v106 = arith.addi %v91, %v65 : i8
  %v107 = arith.muli %v102, %v5 : i8
  %v108 = arith.muli %v100, %v62 : i8
  %v109 = arith.constant 6 : i8
  %v110 = arith.shli %v94, %v109 : i8
  %v111 = arith.subi %v108, %v8 : i8
  %v112 = arith.cmpi ugt, %v102, %v75 : i8
  %v113 = arith.select %v112, %v102, %v75 : i8
  %v114 = arith.ori %v98, %v30 : i8
  %v115 = arith.cmpi slt, %v113, %v67 : i8
  %v116 = arith.select %v115, %v113, %v67 : i8
  %v117 = arith.andi %v108, %v94 : i8
  %v118 = arith.cmpi sgt, %v103, %v33 : i8
  %v119 = arith.select %v118, %v103, %v33 : i8
  %v120 = hw.wire %v116 {inner_sym = "w83"} : i8
  %v121 = arith.constant 2 : i8
  %v122 = arith.shrsi %v119, %v121 : i8
  hw.output %v122, %v120 : i8, i8
}

hw.module @Leaf7(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.xori %c, %a : i8
  %v2 = hw.wire %c {inner_sym = "w1"} : i8
  %v3 = arith.cmpi sgt, %c, %v1 : i8
  %v4 = arith.select %v3, %c, %v1 : i8
  %v5 = arith.muli %b, %a : i8
  %v6 = arith.ori %c, %v5 : i8
  %v7 = arith.ori %b, %v2 : i8
  %v8 = arith.constant 7 : i8
  %v9 = arith.shrui %v5, %v8 : i8
  %v10 = arith.cmpi ugt, %v6, %b : i8
  %v11 = arith.select %v10, %v6, %b : i8
  %v12 = arith.xori %v9, %v11 : i8
  %v13 = hw.wire %v2 {inner_sym = "w9"} : i8
  %v14 = arith.addi %v2, %a : i8
  %v15 = arith.constant 2 : i8
  %v16 = arith.shli %v11, %v15 : i8
  %v17 = arith.addi %v1, %v16 : i8
  %v18 = arith.andi %v16, %b : i8
  %v19 = arith.cmpi eq, %v4, %c : i8
  %v20 = arith.select %v19, %v4, %c : i8
  %v21 = arith.muli %v16, %v11 : i8
  %v22 = arith.cmpi ugt, %v18, %a : i8
  %v23 = arith.select %v22, %v18, %a : i8
  %v24 = arith.muli %v12, %v7 : i8
  %v25 = arith.constant 2 : i8
  %v26 = arith.shli %v20, %v25 : i8
  %v27 = arith.ori %v11, %v6 : i8
  %v28 = arith.cmpi slt, %v12, %v11 : i8
  %v29 = arith.select %v28, %v12, %v11 : i8
  %v30 = arith.subi %v13, %v21 : i8
  %v31 = arith.subi %v16, %v30 : i8
  %v32 = arith.addi %v18, %v9 : i8
  %v33 = arith.subi %v24, %v29 : i8
  %v34 = arith.subi %v29, %v2 : i8
  %v35 = arith.addi %v26, %v12 : i8
  %v36 = arith.constant 7 : i8
  %v37 = arith.shli %v31, %v36 : i8
  %v38 = arith.constant 2 : i8
  %v39 = arith.shli %v24, %v38 : i8
  %v40 = arith.cmpi ne, %v26, %v4 : i8
  %v41 = arith.select %v40, %v26, %v4 : i8
  %v42 = hw.wire %v41 {inner_sym = "w30"} : i8
  %v43 = arith.xori %v31, %c : i8
  %v44 = arith.muli %v32, %v24 : i8
  %v45 = arith.xori %v43, %v30 : i8
  %v46 = arith.andi %v39, %v17 : i8
  %v47 = arith.extui %v34 : i8 to i16
  %v48 = arith.muli %v47, %v47 : i16
  %v49 = arith.trunci %v48 : i16 to i8
  %v50 = arith.ori %v42, %v20 : i8
  %v51 = arith.andi %v42, %v29 : i8
  %v52 = arith.andi %v43, %v24 : i8
  %v53 = hw.wire %v49 {inner_sym = "w39"} : i8
  %v54 = arith.muli %v44, %v11 : i8
  %v55 = arith.constant 2 : i8
  %v56 = arith.shrui %v51, %v55 : i8
  %v57 = arith.constant 2 : i8
  %v58 = arith.shli %v44, %v57 : i8
  %v59 = arith.cmpi slt, %v49, %v17 : i8
  %v60 = arith.select %v59, %v49, %v17 : i8
  %v61 = arith.constant 7 : i8
  %v62 = arith.shrui %v46, %v61 : i8
  %v63 = arith.ori %v53, %v9 : i8
  %v64 = arith.subi %v56, %v5 : i8
  %v65 = arith.constant 2 : i8
  %v66 = arith.shrui %v50, %v65 : i8
  %v67 = arith.subi %v50, %v60 : i8
  %v68 = arith.constant 5 : i8
  %v69 = arith.shrui %v67, %v68 : i8
  %v70 = arith.extui %v64 : i8 to i16
  %v71 = arith.muli %v70, %v70 : i16
  %v72 = arith.trunci %v71 : i16 to i8
  %v73 = arith.cmpi eq, %v62, %v26 : i8
  %v74 = arith.select %v73, %v62, %v26 : i8
  %v75 = arith.muli %v64, %c : i8
  %v76 = arith.extui %v75 : i8 to i16
  %v77 = arith.muli %v76, %v76 : i16
  %v78 = arith.trunci %v77 : i16 to i8
  %v79 = arith.muli %v63, %v72 : i8
  %v80 = arith.muli %v69, %v17 : i8
  %v81 = arith.cmpi ugt, %v66, %v21 : i8
  %v82 = arith.select %v81, %v66, %v21 : i8
  %v83 = arith.subi %v64, %v7 : i8
  %v84 = arith.subi %v72, %v9 : i8
  %v85 = arith.ori %v74, %v45 : i8
  %v86 = arith.ori %v82, %v49 : i8
  %v87 = arith.cmpi ne, %v82, %v83 : i8
  %v88 = arith.select %v87, %v82, %v83 : i8
  %v89 = arith.andi %v80, %v31 : i8
  %v90 = arith.cmpi ne, %v80, %v32 : i8
  %v91 = arith.select %v90, %v80, %v32 : i8
  %v92 = arith.cmpi eq, %v79, %v32 : i8
  %v93 = arith.select %v92, %v79, %v32 : i8
  %v94 = arith.addi %v84, %v29 : i8
  %v95 = arith.cmpi ne, %v80, %v37 : i8
  %v96 = arith.select %v95, %v80, %v37 : i8
  %v97 = arith.ori %v94, %v31 : i8
  %v98 = arith.subi %v94, %c : i8
  %v99 = arith.addi %v93, %v97 : i8
  %v100 = arith.extui %v91 : i8 to i16
  %v101 = arith.muli %v100, %v100 : i16
  %v102 = arith.trunci %v101 : i16 to i8
  %v103 = arith.constant 1 : i8
  %v104 = arith.shrsi %v88, %v103 : i8
  hw.output %v104, %v102 : i8, i8
}

hw.module @Leaf8(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.constant 3 : i8
  %v2 = arith.shrsi %c, %v1 : i8
  %v3 = arith.muli %a, %v2 : i8
  %v4 = arith.addi %a, %c : i8
  %v5 = hw.wire %v4 {inner_sym = "w3"} : i8
  %v6 = arith.subi %b, %c : i8
  %v7 = arith.andi %v3, %v3 : i8
  %v8 = arith.subi %a, %v3 : i8
  %v9 = arith.constant 4 : i8
  %v10 = arith.shrui %a, %v9 : i8
  %v11 = arith.extui %v2 : i8 to i16
  %v12 = arith.muli %v11, %v11 : i16
  %v13 = arith.trunci %v12 : i16 to i8
  %v14 = arith.ori %v10, %v13 : i8
  %v15 = arith.muli %v4, %v8 : i8
  %v16 = arith.constant 3 : i8
  %v17 = arith.shli %v6, %v16 : i8
  %v18 = arith.ori %v13, %v13 : i8
  %v19 = arith.constant 4 : i8
  %v20 = arith.shli %v6, %v19 : i8
  %v21 = arith.cmpi eq, %v20, %v6 : i8
  %v22 = arith.select %v21, %v20, %v6 : i8
  %v23 = arith.cmpi eq, %v8, %c : i8
  %v24 = arith.select %v23, %v8, %c : i8
  %v25 = arith.ori %v18, %v18 : i8
  %v26 = arith.subi %v15, %v20 : i8
  %v27 = arith.constant 1 : i8
  %v28 = arith.shrui %v20, %v27 : i8
  %v29 = arith.constant 2 : i8
  %v30 = arith.shrsi %v24, %v29 : i8
  %v31 = arith.constant 7 : i8
  %v32 = arith.shrui %v13, %v31 : i8
  %v33 = arith.xori %v32, %v26 : i8
  %v34 = arith.muli %v17, %v17 : i8
  %v35 = arith.addi %v20, %v17 : i8
  %v36 = hw.wire %v33 {inner_sym = "w24"} : i8
  %v37 = hw.wire %v24 {inner_sym = "w25"} : i8
  %v38 = arith.subi %v22, %v24 : i8
  %v39 = arith.extui %v36 : i8 to i16
  %v40 = arith.muli %v39, %v39 : i16
  %v41 = arith.trunci %v40 : i16 to i8
  %v42 = arith.subi %v28, %v20 : i8
  %v43 = hw.wire %v36 {inner_sym = "w29"} : i8
  %v44 = arith.muli %v32, %v10 : i8
  %v45 = arith.muli %v44, %v44 : i8
  %v46 = arith.andi %v45, %v36 : i8
  %v47 = arith.subi %v43, %v25 : i8
  %v48 = arith.ori %v44, %v25 : i8
  %v49 = arith.cmpi ne, %v38, %v24 : i8
  %v50 = arith.select %v49, %v38, %v24 : i8
  %v51 = arith.constant 4 : i8
  %v52 = arith.shrui %v43, %v51 : i8
  %v53 = arith.cmpi ugt, %v47, %v13 : i8
  %v54 = arith.select %v53, %v47, %v13 : i8
  %v55 = arith.extui %v47 : i8 to i16
  %v56 = arith.muli %v55, %v55 : i16
  %v57 = arith.trunci %v56 : i16 to i8
  %v58 = arith.addi %v44, %v2 : i8
  %v59 = arith.cmpi sgt, %v43, %v45 : i8
  %v60 = arith.select %v59, %v43, %v45 : i8
  %v61 = arith.andi %v50, %v13 : i8
  %v62 = arith.ori %v58, %c : i8
  %v63 = arith.andi %v60, %v37 : i8
  %v64 = arith.ori %v54, %v13 : i8
  %v65 = arith.addi %v47, %v46 : i8
  %v66 = arith.cmpi ne, %v50, %v46 : i8
  %v67 = arith.select %v66, %v50, %v46 : i8
  %v68 = arith.muli %v60, %v37 : i8
  %v69 = arith.extui %v54 : i8 to i16
  %v70 = arith.muli %v69, %v69 : i16
  %v71 = arith.trunci %v70 : i16 to i8
  %v72 = arith.andi %v64, %v22 : i8
  %v73 = arith.subi %v67, %v5 : i8
  %v74 = arith.xori %v65, %v52 : i8
  %v75 = arith.extui %v71 : i8 to i16
  %v76 = arith.muli %v75, %v75 : i16
  %v77 = arith.trunci %v76 : i16 to i8
  %v78 = arith.ori %v67, %v7 : i8
  %v79 = arith.andi %v65, %v78 : i8
  %v80 = arith.constant 6 : i8
  %v81 = arith.shli %v65, %v80 : i8
  %v82 = arith.muli %v74, %v8 : i8
  %v83 = arith.constant 1 : i8
  %v84 = arith.shrui %v72, %v83 : i8
  %v85 = arith.xori %v78, %v25 : i8
  %v86 = arith.cmpi sgt, %v84, %v48 : i8
  %v87 = arith.select %v86, %v84, %v48 : i8
  %v88 = arith.addi %v77, %v13 : i8
  %v89 = arith.andi %v82, %v25 : i8
  %v90 = arith.muli %v74, %v54 : i8
  %v91 = hw.wire %v85 {inner_sym = "w63"} : i8
  %v92 = arith.cmpi slt, %v84, %v82 : i8
  %v93 = arith.select %v92, %v84, %v82 : i8
  %v94 = arith.subi %v87, %v36 : i8
  %v95 = arith.addi %v84, %v42 : i8
  %v96 = arith.cmpi slt, %v93, %v6 : i8
  %v97 = arith.select %v96, %v93, %v6 : i8
  %v98 = arith.muli %v82, %v61 : i8
  %v99 = arith.subi %v95, %v72 : i8
  hw.output %v99, %v98 : i8, i8
}

hw.module @Leaf9(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.extui %b : i8 to i16
  %v2 = arith.muli %v1, %v1 : i16
  %v3 = arith.trunci %v2 : i16 to i8
  %v4 = arith.addi %v3, %b : i8
  %v5 = arith.ori %c, %v4 : i8
  %v6 = arith.cmpi eq, %b, %b : i8
  %v7 = arith.select %v6, %b, %b : i8
  %v8 = arith.cmpi ne, %c, %v3 : i8
  %v9 = arith.select %v8, %c, %v3 : i8
  %v10 = arith.cmpi sgt, %v4, %b : i8
  %v11 = arith.select %v10, %v4, %b : i8
  %v12 = arith.andi %v5, %b : i8
  %v13 = hw.wire %b {inner_sym = "w7"} : i8
  %v14 = arith.cmpi ne, %c, %v5 : i8
  %v15 = arith.select %v14, %c, %v5 : i8
  %v16 = arith.xori %v5, %v11 : i8
  %v17 = hw.wire %v12 {inner_sym = "w10"} : i8
  %v18 = hw.wire %v5 {inner_sym = "w11"} : i8
  %v19 = arith.subi %v15, %c : i8
  %v20 = arith.andi %v17, %v4 : i8
  %v21 = arith.ori %v13, %v13 : i8
  %v22 = arith.subi %v15, %v5 : i8
  %v23 = arith.andi %v18, %v22 : i8
  %v24 = arith.subi %v22, %c : i8
  %v25 = arith.subi %v22, %v4 : i8
  %v26 = arith.xori %v16, %v11 : i8
  %v27 = arith.andi %v16, %v16 : i8
  %v28 = arith.xori %v23, %v7 : i8
  %v29 = arith.xori %v28, %a : i8
  %v30 = arith.constant 7 : i8
  %v31 = arith.shrsi %v18, %v30 : i8
  %v32 = arith.addi %v20, %v31 : i8
  %v33 = arith.extui %v25 : i8 to i16
  %v34 = arith.muli %v33, %v33 : i16
  %v35 = arith.trunci %v34 : i16 to i8
  %v36 = arith.xori %v31, %v20 : i8
  %v37 = arith.constant 2 : i8
  %v38 = arith.shrui %v35, %v37 : i8
  %v39 = arith.andi %v28, %v36 : i8
  %v40 = arith.subi %v29, %v17 : i8
  %v41 = arith.addi %v28, %v19 : i8
  %v42 = arith.ori %v35, %v36 : i8
  %v43 = arith.subi %v28, %v3 : i8
  %v44 = arith.cmpi eq, %v40, %a : i8
  %v45 = arith.select %v44, %v40, %a : i8
  %v46 = arith.subi %v36, %v31 : i8
  %v47 = arith.extui %v46 : i8 to i16
  %v48 = arith.muli %v47, %v47 : i16
  %v49 = arith.trunci %v48 : i16 to i8
  %v50 = arith.extui %v40 : i8 to i16
  %v51 = arith.muli %v50, %v50 : i16
  %v52 = arith.trunci %v51 : i16 to i8
  %v53 = arith.cmpi ne, %v45, %v36 : i8
  %v54 = arith.select %v53, %v45, %v36 : i8
  %v55 = arith.constant 5 : i8
  %v56 = arith.shli %v46, %v55 : i8
  %v57 = arith.xori %v41, %v54 : i8
  %v58 = arith.muli %v41, %b : i8
  %v59 = arith.andi %v45, %b : i8
  %v60 = arith.constant 7 : i8
  %v61 = arith.shrsi %v54, %v60 : i8
  %v62 = arith.ori %v56, %v42 : i8
  %v63 = arith.xori %v46, %v42 : i8
  %v64 = arith.cmpi ugt, %v57, %v56 : i8
  %v65 = arith.select %v64, %v57, %v56 : i8
  %v66 = arith.ori %v58, %v19 : i8
  %v67 = arith.andi %v66, %v24 : i8
  %v68 = arith.ori %v57, %v46 : i8
  %v69 = arith.extui %v61 : i8 to i16
  %v70 = arith.muli %v69, %v69 : i16
  %v71 = arith.trunci %v70 : i16 to i8
  %v72 = arith.addi %v57, %v16 : i8
  %v73 = arith.constant 1 : i8
  %v74 = arith.shrsi %v68, %v73 : i8
  %v75 = arith.muli %v62, %v5 : i8
  %v76 = arith.andi %v59, %v45 : i8
  %v77 = arith.constant 1 : i8
  %v78 = arith.shrsi %v68, %v77 : i8
  %v79 = arith.constant 4 : i8
  %v80 = arith.shrui %v67, %v79 : i8
  %v81 = arith.andi %v71, %v66 : i8
  %v82 = arith.ori %v65, %v21 : i8
  %v83 = arith.andi %v82, %v35 : i8
  %v84 = arith.muli %v81, %v15 : i8
  %v85 = arith.xori %v83, %v29 : i8
  %v86 = arith.constant 4 : i8
  %v87 = arith.shrsi %v84, %v86 : i8
  %v88 = arith.subi %v72, %v11 : i8
  %v89 = arith.muli %v75, %v62 : i8
  %v90 = arith.cmpi ne, %v81, %v49 : i8
  %v91 = arith.select %v90, %v81, %v49 : i8
  %v92 = arith.addi %v80, %v80 : i8
  %v93 = arith.ori %v92, %v56 : i8
  %v94 = arith.ori %v93, %b : i8
  %v95 = arith.andi %v85, %v11 : i8
  %v96 = arith.xori %v94, %v42 : i8
  %v97 = hw.wire %v96 {inner_sym = "w70"} : i8
  %v98 = arith.constant 6 : i8
  %v99 = arith.shrui %v85, %v98 : i8
  %v100 = arith.constant 4 : i8
  %v101 = arith.shli %v97, %v100 : i8
  %v102 = arith.constant 5 : i8
  %v103 = arith.shrsi %v96, %v102 : i8
  %v104 = arith.ori %v91, %v9 : i8
  %v105 = arith.ori %v89, %v19 : i8
  %v106 = arith.ori %v94, %v24 : i8
  %v107 = arith.ori %v95, %v15 : i8
  %v108 = arith.andi %v107, %v96 : i8
  %v109 = arith.ori %v96, %v45 : i8
  %v110 = arith.cmpi slt, %v96, %v103 : i8
  %v111 = arith.select %v110, %v96, %v103 : i8
  %v112 = arith.ori %v96, %v75 : i8
  %v113 = hw.wire %v107 {inner_sym = "w82"} : i8
  %v114 = arith.subi %v101, %v27 : i8
  %v115 = arith.cmpi sgt, %v101, %v108 : i8
  %v116 = arith.select %v115, %v101, %v108 : i8
  hw.output %v116, %v114 : i8, i8
}

hw.module @Leaf10(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.cmpi ugt, %b, %b : i8
  %v2 = arith.select %v1, %b, %b : i8
  %v3 = arith.extui %b : i8 to i16
  %v4 = arith.muli %v3, %v3 : i16
  %v5 = arith.trunci %v4 : i16 to i8
  %v6 = arith.addi %a, %c : i8
  %v7 = arith.extui %c : i8 to i16
  %v8 = arith.muli %v7, %v7 : i16
  %v9 = arith.trunci %v8 : i16 to i8
  %v10 = arith.xori %b, %v6 : i8
  %v11 = arith.xori %b, %v10 : i8
  %v12 = arith.cmpi slt, %a, %v10 : i8
  %v13 = arith.select %v12, %a, %v10 : i8
  %v14 = arith.subi %v5, %v2 : i8
  %v15 = arith.constant 1 : i8
  %v16 = arith.shrui %v9, %v15 : i8
  %v17 = arith.subi %a, %c : i8
  %v18 = arith.extui %v16 : i8 to i16
  %v19 = arith.muli %v18, %v18 : i16
  %v20 = arith.trunci %v19 : i16 to i8
  %v21 = arith.extui %v20 : i8 to i16
  %v22 = arith.muli %v21, %v21 : i16
  %v23 = arith.trunci %v22 : i16 to i8
  %v24 = arith.addi %v16, %v6 : i8
  %v25 = arith.subi %v16, %v2 : i8
  %v26 = arith.andi %v25, %v20 : i8
  %v27 = arith.constant 6 : i8
  %v28 = arith.shrui %v17, %v27 : i8
  %v29 = hw.wire %v13 {inner_sym = "w16"} : i8
  %v30 = arith.ori %v17, %v17 : i8
  %v31 = arith.ori %v14, %v9 : i8
  %v32 = arith.muli %v29, %v20 : i8
  %v33 = arith.subi %v17, %v14 : i8
  %v34 = arith.constant 6 : i8
  %v35 = arith.shrsi %v30, %v34 : i8
  %v36 = arith.addi %v33, %v33 : i8
  %v37 = arith.cmpi eq, %v31, %v11 : i8
  %v38 = arith.select %v37, %v31, %v11 : i8
  %v39 = arith.xori %v25, %v20 : i8
  %v40 = hw.wire %v25 {inner_sym = "w25"} : i8
  %v41 = arith.constant 7 : i8
  %v42 = arith.shrsi %v29, %v41 : i8
  %v43 = hw.wire %v36 {inner_sym = "w27"} : i8
  %v44 = arith.cmpi eq, %v32, %v25 : i8
  %v45 = arith.select %v44, %v32, %v25 : i8
  %v46 = arith.ori %v30, %v38 : i8
  %v47 = arith.andi %v45, %c : i8
  %v48 = arith.muli %v45, %c : i8
  %v49 = arith.cmpi eq, %v35, %v5 : i8
  %v50 = arith.select %v49, %v35, %v5 : i8
  %v51 = arith.constant 1 : i8
  %v52 = arith.shrsi %v42, %v51 : i8
  %v53 = arith.subi %v43, %v30 : i8
  %v54 = arith.extui %v45 : i8 to i16
  %v55 = arith.muli %v54, %v54 : i16
  %v56 = arith.trunci %v55 : i16 to i8
  %v57 = arith.subi %v52, %v23 : i8
  %v58 = arith.constant 3 : i8
  %v59 = arith.shrui %v57, %v58 : i8
  %v60 = arith.cmpi ugt, %v48, %v29 : i8
  %v61 = arith.select %v60, %v48, %v29 : i8
  %v62 = arith.xori %v53, %v25 : i8
  %v63 = arith.cmpi ne, %v47, %v24 : i8
  %v64 = arith.select %v63, %v47, %v24 : i8
  %v65 = arith.subi %v56, %v17 : i8
  %v66 = arith.addi %v61, %v57 : i8
  %v67 = arith.subi %v66, %v20 : i8
  %v68 = arith.addi %v56, %v36 : i8
  %v69 = arith.cmpi slt, %v59, %v23 : i8
  %v70 = arith.select %v69, %v59, %v23 : i8
  %v71 = arith.muli %v68, %v40 : i8
  %v72 = arith.addi %v57, %v23 : i8
  %v73 = arith.andi %v72, %v50 : i8
  %v74 = arith.andi %v62, %v42 : i8
  %v75 = arith.subi %v65, %a : i8
  %v76 = arith.muli %v72, %v56 : i8
  %v77 = arith.extui %v68 : i8 to i16
  %v78 = arith.muli %v77, %v77 : i16
  %v79 = arith.trunci %v78 : i16 to i8
  %v80 = arith.addi %v65, %b : i8
  %v81 = arith.constant 2 : i8
  %v82 = arith.shli %v74, %v81 : i8
  %v83 = arith.addi %v80, %v29 : i8
  %v84 = arith.addi %v70, %v17 : i8
  %v85 = arith.ori %v72, %v57 : i8
  %v86 = arith.constant 4 : i8
  %v87 = arith.shrsi %v84, %v86 : i8
  %v88 = arith.andi %v75, %v75 : i8
  %v89 = arith.addi %v84, %v85 : i8
  %v90 = arith.subi %v75, %c : i8
  %v91 = arith.ori %v88, %v14 : i8
  %v92 = arith.addi %v82, %v72 : i8
  %v93 = arith.ori %v85, %v47 : i8
  %v94 = arith.ori %v88, %v93 : i8
  %v95 = arith.subi %v87, %v16 : i8
  %v96 = arith.cmpi ne, %v93, %v72 : i8
  %v97 = arith.select %v96, %v93, %v72 : i8
  %v98 = arith.extui %v88 : i8 to i16
  %v99 = arith.muli %v98, %v98 : i16
  %v100 = arith.trunci %v99 : i16 to i8
  %v101 = arith.subi %v85, %v59 : i8
  %v102 = arith.andi %v93, %v6 : i8
  %v103 = arith.cmpi ugt, %v100, %v85 : i8
  %v104 = arith.select %v103, %v100, %v85 : i8
  %v105 = arith.extui %v90 : i8 to i16
  %v106 = arith.muli %v105, %v105 : i16
  %v107 = arith.trunci %v106 : i16 to i8
  %v108 = arith.andi %v97, %v95 : i8
  %v109 = arith.subi %v104, %v6 : i8
  %v110 = arith.muli %v109, %v70 : i8
  %v111 = arith.extui %v93 : i8 to i16
  %v112 = arith.muli %v111, %v111 : i16
  %v113 = arith.trunci %v112 : i16 to i8
  %v114 = arith.xori %v108, %v92 : i8
  %v115 = arith.addi %v100, %v42 : i8
  %v116 = arith.xori %v101, %v9 : i8
  %v117 = arith.cmpi ne, %v107, %b : i8
  %v118 = arith.select %v117, %v107, %b : i8
  %v119 = arith.cmpi sgt, %v101, %v107 : i8
  %v120 = arith.select %v119, %v101, %v107 : i8
  %v121 = arith.ori %v107, %v39 : i8
  %v122 = arith.xori %v120, %v20 : i8
  %v123 = arith.subi %v110, %v11 : i8
  %v124 = arith.ori %v118, %v89 : i8
  %v125 = arith.constant 2 : i8
  %v126 = arith.shrui %v118, %v125 : i8
  %v127 = arith.andi %v120, %v66 : i8
  %v128 = hw.wire %v124 {inner_sym = "w88"} : i8
  %v129 = arith.subi %v126, %v20 : i8
  hw.output %v129, %v128 : i8, i8
}

hw.module @Leaf11(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.extui %c : i8 to i16
  %v2 = arith.muli %v1, %v1 : i16
  %v3 = arith.trunci %v2 : i16 to i8
  %v4 = arith.addi %v3, %v3 : i8
  %v5 = hw.wire %v3 {inner_sym = "w2"} : i8
  %v6 = arith.constant 3 : i8
  %v7 = arith.shrsi %b, %v6 : i8
  %v8 = arith.addi %c, %v5 : i8
  %v9 = arith.ori %v5, %c : i8
  %v10 = arith.xori %v4, %v8 : i8
  %v11 = arith.ori %v7, %a : i8
  %v12 = arith.addi %v4, %v4 : i8
  %v13 = arith.constant 5 : i8
  %v14 = arith.shrsi %v5, %v13 : i8
  %v15 = arith.addi %v5, %v12 : i8
  %v16 = arith.xori %v8, %v7 : i8
  %v17 = arith.cmpi sgt, %v11, %v15 : i8
  %v18 = arith.select %v17, %v11, %v15 : i8
  %v19 = arith.constant 5 : i8
  %v20 = arith.shli %v5, %v19 : i8
  %v21 = hw.wire %v5 {inner_sym = "w14"} : i8
  %v22 = arith.muli %v7, %v9 : i8
  %v23 = arith.addi %v16, %v11 : i8
  %v24 = arith.subi %v15, %v8 : i8
  %v25 = arith.addi %v24, %b : i8
  %v26 = arith.subi %v15, %v14 : i8
  %v27 = hw.wire %v16 {inner_sym = "w20"} : i8
  %v28 = arith.addi %v16, %v11 : i8
  %v29 = arith.subi %v26, %v20 : i8
  %v30 = arith.muli %v24, %v8 : i8
  %v31 = arith.constant 7 : i8
  %v32 = arith.shli %v26, %v31 : i8
  %v33 = arith.constant 4 : i8
  %v34 = arith.shrui %v32, %v33 : i8
  %v35 = arith.muli %v25, %v16 : i8
  %v36 = arith.constant 4 : i8
  %v37 = arith.shrsi %v22, %v36 : i8
  %v38 = arith.cmpi sgt, %v25, %v34 : i8
  %v39 = arith.select %v38, %v25, %v34 : i8
  %v40 = arith.muli %v34, %v12 : i8
  %v41 = hw.wire %v40 {inner_sym = "w30"} : i8
  %v42 = arith.andi %v32, %v35 : i8
  %v43 = arith.constant 3 : i8
  %v44 = arith.shrsi %v32, %v43 : i8
  %v45 = arith.subi %v44, %v41 : i8
  %v46 = arith.muli %v44, %v4 : i8
  %v47 = arith.cmpi slt, %v40, %v11 : i8
  %v48 = arith.select %v47, %v40, %v11 : i8
  %v49 = hw.wire %v45 {inner_sym = "w36"} : i8
  %v50 = arith.addi %v37, %v37 : i8
  %v51 = arith.addi %v37, %v28 : i8
  %v52 = arith.ori %v39, %v35 : i8
  %v53 = arith.cmpi eq, %v48, %b : i8
  %v54 = arith.select %v53, %v48, %b : i8
  %v55 = arith.xori %v50, %v37 : i8
  %v56 = arith.constant 4 : i8
  %v57 = arith.shli %v48, %v56 : i8
  %v58 = arith.xori %v49, %v28 : i8
  %v59 = arith.xori %v45, %v16 : i8
  %v60 = arith.andi %v51, %v32 : i8
  %v61 = arith.cmpi sgt, %v60, %v59 : i8
  %v62 = arith.select %v61, %v60, %v59 : i8
  %v63 = arith.constant 7 : i8
  %v64 = arith.shli %v50, %v63 : i8
  %v65 = arith.addi %v55, %v28 : i8
  %v66 = arith.constant 2 : i8
  %v67 = arith.shli %v57, %v66 : i8
  %v68 = arith.cmpi ugt, %v65, %v8 : i8
  %v69 = arith.select %v68, %v65, %v8 : i8
  %v70 = arith.muli %v69, %v16 : i8
  %v71 = arith.constant 2 : i8
  %v72 = arith.shli %v69, %v71 : i8
  %v73 = arith.xori %v72, %v9 : i8
  %v74 = arith.xori %v67, %v26 : i8
  %v75 = arith.cmpi eq, %v70, %v4 : i8
  %v76 = arith.select %v75, %v70, %v4 : i8
  %v77 = arith.andi %v62, %v15 : i8
  %v78 = arith.andi %v74, %v21 : i8
  %v79 = arith.constant 4 : i8
  %v80 = arith.shrui %v70, %v79 : i8
  %v81 = arith.subi %v77, %v3 : i8
  %v82 = arith.extui %v77 : i8 to i16
  %v83 = arith.muli %v82, %v82 : i16
  %v84 = arith.trunci %v83 : i16 to i8
  %v85 = arith.addi %v70, %v12 : i8
  %v86 = arith.subi %v72, %v44 : i8
  %v87 = arith.cmpi slt, %v78, %v86 : i8
  %v88 = arith.select %v87, %v78, %v86 : i8
  %v89 = arith.constant 5 : i8
  %v90 = arith.shrui %v86, %v89 : i8
  %v91 = arith.extui %v90 : i8 to i16
  %v92 = arith.muli %v91, %v91 : i16
  %v93 = arith.trunci %v92 : i16 to i8
  %v94 = arith.subi %v76, %v50 : i8
  %v95 = arith.constant 6 : i8
  %v96 = arith.shli %v76, %v95 : i8
  %v97 = arith.xori %v94, %c : i8
  %v98 = arith.constant 7 : i8
  %v99 = arith.shrsi %v86, %v98 : i8
  %v100 = arith.xori %v99, %v64 : i8
  %v101 = hw.wire %v100 {inner_sym = "w71"} : i8
  %v102 = arith.constant 7 : i8
  %v103 = arith.shrsi %v100, %v102 : i8
  %v104 = arith.constant 4 : i8
  %v105 = arith.shrsi %v86, %v104 : i8
  %v106 = arith.addi %v101, %c : i8
  %v107 = arith.extui %v101 : i8 to i16
  %v108 = arith.muli %v107, %v107 : i16
  %v109 = arith.trunci %v108 : i16 to i8
  %v110 = arith.andi %v99, %v26 : i8
  %v111 = arith.cmpi ugt, %v96, %v45 : i8
  %v112 = arith.select %v111, %v96, %v45 : i8
  %v113 = arith.cmpi ugt, %v103, %v25 : i8
  %v114 = arith.select %v113, %v103, %v25 : i8
  %v115 = arith.ori %v101, %v101 : i8
  %v116 = arith.andi %v114, %v4 : i8
  %v117 = arith.cmpi ult, %v114, %v112 : i8
  %v118 = arith.constant true
  %v119 = arith.constant false
  %v120 = arith.select %v117, %v119, %v118 : i1
  %v121 = arith.extui %v120 : i1 to i8
  %v122 = arith.xori %v116, %v121 : i8
  hw.output %v122, %v115 : i8, i8
}

hw.module @Leaf12(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = hw.wire %b {inner_sym = "w0"} : i8
  %v2 = arith.ori %v1, %v1 : i8
  %v3 = hw.wire %v2 {inner_sym = "w2"} : i8
  %v4 = arith.ori %v3, %a : i8
  %v5 = arith.constant 3 : i8
  %v6 = arith.shrui %v2, %v5 : i8
  %v7 = arith.subi %a, %v2 : i8
  %v8 = arith.cmpi slt, %v2, %v4 : i8
  %v9 = arith.select %v8, %v2, %v4 : i8
  %v10 = arith.xori %a, %b : i8
  %v11 = arith.extui %b : i8 to i16
  %v12 = arith.muli %v11, %v11 : i16
  %v13 = arith.trunci %v12 : i16 to i8
  %v14 = hw.wire %v6 {inner_sym = "w9"} : i8
  %v15 = arith.cmpi eq, %b, %v1 : i8
  %v16 = arith.select %v15, %b, %v1 : i8
  %v17 = arith.addi %v1, %v13 : i8
  %v18 = arith.constant 3 : i8
  %v19 = arith.shrui %v2, %v18 : i8
  %v20 = arith.addi %v9, %v1 : i8
  %v21 = arith.cmpi ne, %v13, %v6 : i8
  %v22 = arith.select %v21, %v13, %v6 : i8
  %v23 = arith.muli %v16, %v3 : i8
  %v24 = arith.cmpi ugt, %v16, %v20 : i8
  %v25 = arith.select %v24, %v16, %v20 : i8
  %v26 = arith.constant 7 : i8
  %v27 = arith.shli %v16, %v26 : i8
  %v28 = hw.wire %v9 {inner_sym = "w18"} : i8
  %v29 = arith.cmpi sgt, %v17, %v1 : i8
  %v30 = arith.select %v29, %v17, %v1 : i8
  %v31 = arith.xori %v28, %b : i8
  %v32 = arith.ori %v20, %v23 : i8
  %v33 = hw.wire %v22 {inner_sym = "w22"} : i8
  %v34 = arith.muli %v32, %v6 : i8
  %v35 = arith.constant 5 : i8
  %v36 = arith.shrsi %v22, %v35 : i8
  %v37 = hw.wire %v28 {inner_sym = "w25"} : i8
  %v38 = arith.cmpi ne, %v23, %v16 : i8
  %v39 = arith.select %v38, %v23, %v16 : i8
  %v40 = arith.subi %v31, %v7 : i8
  %v41 = arith.ori %v37, %v2 : i8
  %v42 = arith.subi %v39, %a : i8
  %v43 = arith.cmpi ne, %v37, %v30 : i8
  %v44 = arith.select %v43, %v37, %v30 : i8
  %v45 = arith.ori %v36, %v36 : i8
  %v46 = arith.ori %v36, %v1 : i8
  %v47 = arith.subi %v42, %v27 : i8
  %v48 = hw.wire %v37 {inner_sym = "w34"} : i8
  %v49 = arith.andi %v40, %a : i8
  %v50 = arith.cmpi sgt, %v39, %v36 : i8
  %v51 = arith.select %v50, %v39, %v36 : i8
  %v52 = arith.subi %v42, %v4 : i8
  %v53 = arith.addi %v46, %v9 : i8
  %v54 = arith.constant 2 : i8
  %v55 = arith.shli %v49, %v54 : i8
  %v56 = arith.muli %v55, %v27 : i8
  %v57 = arith.cmpi eq, %v53, %v9 : i8
  %v58 = arith.select %v57, %v53, %v9 : i8
  %v59 = arith.ori %v52, %v49 : i8
  %v60 = arith.xori %v45, %v13 : i8
  %v61 = arith.addi %v59, %v17 : i8
  %v62 = arith.muli %v53, %v58 : i8
  %v63 = arith.cmpi eq, %v52, %v4 : i8
  %v64 = arith.select %v63, %v52, %v4 : i8
  %v65 = hw.wire %v56 {inner_sym = "w47"} : i8
  %v66 = arith.ori %v59, %v28 : i8
  %v67 = arith.cmpi ugt, %v58, %v33 : i8
  %v68 = arith.select %v67, %v58, %v33 : i8
  %v69 = arith.addi %v60, %v51 : i8
  %v70 = arith.extui %v62 : i8 to i16
  %v71 = arith.muli %v70, %v70 : i16
  %v72 = arith.trunci %v71 : i16 to i8
  %v73 = arith.constant 3 : i8
  %v74 = arith.shrsi %v62, %v73 : i8
  %v75 = arith.addi %v69, %v44 : i8
  %v76 = arith.ori %v62, %v64 : i8
  %v77 = arith.andi %v65, %v36 : i8
  %v78 = arith.constant 2 : i8
  %v79 = arith.shrsi %v62, %v78 : i8
  %v80 = arith.constant 4 : i8
  %v81 = arith.shrui %v74, %v80 : i8
  %v82 = arith.subi %v79, %v77 : i8
  %v83 = arith.extui %v81 : i8 to i16
  %v84 = arith.muli %v83, %v83 : i16
  %v85 = arith.trunci %v84 : i16 to i8
  %v86 = arith.ori %v74, %v82 : i8
  %v87 = arith.cmpi ne, %v75, %v48 : i8
  %v88 = arith.select %v87, %v75, %v48 : i8
  %v89 = arith.andi %v86, %v49 : i8
  %v90 = arith.subi %v79, %v53 : i8
  %v91 = arith.ori %v79, %v88 : i8
  %v92 = arith.subi %v81, %v44 : i8
  %v93 = arith.muli %v85, %v25 : i8
  %v94 = arith.xori %v92, %v75 : i8
  %v95 = arith.cmpi sgt, %v90, %v28 : i8
  %v96 = arith.select %v95, %v90, %v28 : i8
  %v97 = arith.muli %v93, %v34 : i8
  %v98 = arith.addi %v97, %v51 : i8
  %v99 = arith.subi %v86, %v53 : i8
  %v100 = arith.extui %v92 : i8 to i16
  %v101 = arith.muli %v100, %v100 : i16
  %v102 = arith.trunci %v101 : i16 to i8
  %v103 = arith.constant 6 : i8
  %v104 = arith.shli %v97, %v103 : i8
  %v105 = arith.addi %v89, %v55 : i8
  %v106 = arith.constant 7 : i8
  %v107 = arith.shrsi %v90, %v106 : i8
  %v108 = arith.subi %v105, %v107 : i8
  hw.output %v108, %v107 : i8, i8
}

hw.module @Leaf13(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.cmpi ne, %b, %c : i8
  %v2 = arith.select %v1, %b, %c : i8
  %v3 = arith.ori %v2, %v2 : i8
  %v4 = arith.constant 3 : i8
  %v5 = arith.shrui %a, %v4 : i8
  %v6 = hw.wire %a {inner_sym = "w3"} : i8
  %v7 = arith.andi %v3, %v3 : i8
  %v8 = arith.constant 7 : i8
  %v9 = arith.shrsi %b, %v8 : i8
  %v10 = arith.ori %c, %v2 : i8
  %v11 = hw.wire %v7 {inner_sym = "w7"} : i8
  %v12 = arith.cmpi sgt, %v6, %v11 : i8
  %v13 = arith.select %v12, %v6, %v11 : i8
  %v14 = arith.addi %a, %v3 : i8
  %v15 = arith.ori %c, %c : i8
  %v16 = arith.andi %v10, %v13 : i8
  %v17 = arith.addi %v7, %v14 : i8
  %v18 = arith.subi %v9, %v6 : i8
  %v19 = arith.ori %v13, %a : i8
  %v20 = arith.muli %v6, %v14 : i8
  %v21 = arith.addi %v10, %v6 : i8
  %v22 = arith.xori %v21, %v20 : i8
  %v23 = arith.subi %v20, %a : i8
  %v24 = arith.extui %v22 : i8 to i16
  %v25 = arith.muli %v24, %v24 : i16
  %v26 = arith.trunci %v25 : i16 to i8
  %v27 = arith.constant 7 : i8
  %v28 = arith.shrsi %v21, %v27 : i8
  %v29 = arith.cmpi sgt, %v16, %b : i8
  %v30 = arith.select %v29, %v16, %b : i8
  %v31 = arith.constant 2 : i8
  %v32 = arith.shli %v18, %v31 : i8
  %v33 = arith.constant 3 : i8
  %v34 = arith.shrsi %v26, %v33 : i8
  %v35 = arith.constant 5 : i8
  %v36 = arith.shrui %v20, %v35 : i8
  %v37 = arith.cmpi slt, %v21, %v23 : i8
  %v38 = arith.select %v37, %v21, %v23 : i8
  %v39 = arith.constant 6 : i8
  %v40 = arith.shrsi %v38, %v39 : i8
  %v41 = arith.muli %v36, %v28 : i8
  %v42 = arith.subi %v26, %v30 : i8
  %v43 = arith.subi %v22, %v6 : i8
  %v44 = arith.subi %v43, %v22 : i8
  %v45 = arith.ori %v43, %c : i8
  %v46 = arith.subi %v36, %v18 : i8
  %v47 = arith.constant 7 : i8
  %v48 = arith.shli %v41, %v47 : i8
  %v49 = arith.extui %v48 : i8 to i16
  %v50 = arith.muli %v49, %v49 : i16
  %v51 = arith.trunci %v50 : i16 to i8
  %v52 = hw.wire %v41 {inner_sym = "w35"} : i8
  %v53 = arith.muli %v43, %v14 : i8
  %v54 = arith.extui %v43 : i8 to i16
  %v55 = arith.muli %v54, %v54 : i16
  %v56 = arith.trunci %v55 : i16 to i8
  %v57 = arith.constant 2 : i8
  %v58 = arith.shrui %v52, %v57 : i8
  %v59 = arith.andi %v45, %v3 : i8
  %v60 = arith.muli %v46, %c : i8
  %v61 = arith.ori %v43, %v60 : i8
  %v62 = arith.andi %v53, %v36 : i8
  %v63 = arith.cmpi ne, %v60, %v42 : i8
  %v64 = arith.select %v63, %v60, %v42 : i8
  %v65 = arith.cmpi eq, %v58, %v20 : i8
  %v66 = arith.select %v65, %v58, %v20 : i8
  %v67 = arith.xori %v66, %v11 : i8
  %v68 = arith.andi %v59, %v48 : i8
  %v69 = arith.cmpi eq, %v53, %v30 : i8
  %v70 = arith.select %v69, %v53, %v30 : i8
  %v71 = arith.subi %v59, %v7 : i8
  %v72 = arith.extui %v66 : i8 to i16
  %v73 = arith.muli %v72, %v72 : i16
  %v74 = arith.trunci %v73 : i16 to i8
  %v75 = arith.ori %v60, %v16 : i8
  %v76 = arith.ori %v66, %v22 : i8
  %v77 = arith.xori %v62, %v30 : i8
  %v78 = hw.wire %v75 {inner_sym = "w53"} : i8
  %v79 = arith.subi %v67, %v60 : i8
  %v80 = arith.cmpi ugt, %v66, %v19 : i8
  %v81 = arith.select %v80, %v66, %v19 : i8
  %v82 = arith.subi %v74, %v20 : i8
  %v83 = arith.xori %v74, %v59 : i8
  %v84 = arith.subi %v70, %v62 : i8
  %v85 = arith.constant 7 : i8
  %v86 = arith.shli %v76, %v85 : i8
  %v87 = arith.subi %v76, %v82 : i8
  %v88 = arith.constant 5 : i8
  %v89 = arith.shrui %v77, %v88 : i8
  %v90 = arith.subi %v76, %v87 : i8
  %v91 = arith.subi %v89, %v21 : i8
  %v92 = arith.extui %v89 : i8 to i16
  %v93 = arith.muli %v92, %v92 : i16
  %v94 = arith.trunci %v93 : i16 to i8
  %v95 = arith.addi %v79, %v66 : i8
  %v96 = arith.xori %v84, %v26 : i8
  %v97 = arith.constant 2 : i8
  %v98 = arith.shrsi %v89, %v97 : i8
  %v99 = arith.constant 3 : i8
  %v100 = arith.shli %v90, %v99 : i8
  %v101 = arith.muli %v95, %v70 : i8
  %v102 = arith.constant 7 : i8
  %v103 = arith.shli %v87, %v102 : i8
  %v104 = hw.wire %v100 {inner_sym = "w71"} : i8
  %v105 = arith.ori %v104, %v82 : i8
  %v106 = arith.subi %v91, %v81 : i8
  %v107 = arith.ori %v103, %v48 : i8
  %v108 = arith.muli %v105, %v38 : i8
  %v109 = arith.xori %v107, %v13 : i8
  %v110 = arith.subi %v104, %v90 : i8
  %v111 = arith.constant 6 : i8
  %v112 = arith.shli %v103, %v111 : i8
  %v113 = arith.muli %v110, %v6 : i8
  %v114 = arith.cmpi sgt, %v110, %v34 : i8
  %v115 = arith.select %v114, %v110, %v34 : i8
  %v116 = arith.andi %v109, %v58 : i8
  %v117 = arith.ori %v104, %v23 : i8
  %v118 = arith.addi %v110, %v22 : i8
  %v119 = arith.ori %v113, %v66 : i8
  %v120 = arith.extui %v106 : i8 to i16
  %v121 = arith.muli %v120, %v120 : i16
  %v122 = arith.trunci %v121 : i16 to i8
  %v123 = arith.constant 2 : i8
  %v124 = arith.shrsi %v115, %v123 : i8
  hw.output %v124, %v122 : i8, i8
}

hw.module @Leaf14(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.constant 2 : i8
  %v2 = arith.shrsi %a, %v1 : i8
  %v3 = arith.cmpi sgt, %a, %b : i8
  %v4 = arith.select %v3, %a, %b : i8
  %v5 = arith.cmpi ne, %b, %v2 : i8
  %v6 = arith.select %v5, %b, %v2 : i8
  %v7 = arith.xori %v4, %v2 : i8
  %v8 = arith.xori %a, %a : i8
  %v9 = hw.wire %v8 {inner_sym = "w5"} : i8
  %v10 = arith.subi %v9, %v7 : i8
  %v11 = hw.wire %v2 {inner_sym = "w7"} : i8
  %v12 = arith.muli %v9, %v11 : i8
  %v13 = arith.constant 7 : i8
  %v14 = arith.shrsi %v4, %v13 : i8
  %v15 = arith.constant 7 : i8
  %v16 = arith.shli %v10, %v15 : i8
  %v17 = arith.addi %v12, %a : i8
  %v18 = arith.constant 5 : i8
  %v19 = arith.shrsi %v4, %v18 : i8
  %v20 = arith.andi %v14, %c : i8
  %v21 = arith.cmpi ne, %v16, %b : i8
  %v22 = arith.select %v21, %v16, %b : i8
  %v23 = arith.andi %v20, %v12 : i8
  %v24 = hw.wire %v11 {inner_sym = "w16"} : i8
  %v25 = arith.muli %v10, %v14 : i8
  %v26 = arith.muli %v14, %v23 : i8
  %v27 = arith.addi %v25, %a : i8
  %v28 = arith.xori %v22, %v10 : i8
  %v29 = arith.subi %v28, %v25 : i8
  %v30 = arith.cmpi eq, %v23, %v7 : i8
  %v31 = arith.select %v30, %v23, %v7 : i8
  %v32 = arith.subi %v17, %v27 : i8
  %v33 = arith.constant 1 : i8
  %v34 = arith.shrui %v25, %v33 : i8
  %v35 = arith.cmpi eq, %v29, %v9 : i8
  %v36 = arith.select %v35, %v29, %v9 : i8
  %v37 = arith.cmpi eq, %v25, %v36 : i8
  %v38 = arith.select %v37, %v25, %v36 : i8
  %v39 = arith.muli %v29, %v12 : i8
  %v40 = arith.cmpi sgt, %v32, %b : i8
  %v41 = arith.select %v40, %v32, %b : i8
  %v42 = arith.subi %v41, %v32 : i8
  %v43 = arith.ori %v39, %v34 : i8
  %v44 = arith.andi %v27, %v10 : i8
  %v45 = arith.cmpi eq, %v31, %v27 : i8
  %v46 = arith.select %v45, %v31, %v27 : i8
  %v47 = hw.wire %v34 {inner_sym = "w33"} : i8
  %v48 = arith.constant 2 : i8
  %v49 = arith.shrui %v43, %v48 : i8
  %v50 = arith.subi %v49, %v26 : i8
  %v51 = arith.subi %v47, %v8 : i8
  %v52 = arith.cmpi slt, %v49, %v22 : i8
  %v53 = arith.select %v52, %v49, %v22 : i8
  %v54 = arith.addi %v41, %a : i8
  %v55 = arith.cmpi sgt, %v54, %v34 : i8
  %v56 = arith.select %v55, %v54, %v34 : i8
  %v57 = arith.andi %v43, %v31 : i8
  %v58 = arith.cmpi slt, %v51, %v27 : i8
  %v59 = arith.select %v58, %v51, %v27 : i8
  %v60 = arith.extui %v46 : i8 to i16
  %v61 = arith.muli %v60, %v60 : i16
  %v62 = arith.trunci %v61 : i16 to i8
  %v63 = arith.addi %v49, %v59 : i8
  %v64 = arith.ori %v46, %v6 : i8
  %v65 = hw.wire %v47 {inner_sym = "w45"} : i8
  %v66 = arith.xori %v65, %v31 : i8
  %v67 = arith.constant 5 : i8
  %v68 = arith.shrsi %v59, %v67 : i8
  %v69 = arith.subi %v68, %v16 : i8
  %v70 = arith.addi %v62, %v27 : i8
  %v71 = arith.subi %v66, %v17 : i8
  %v72 = arith.andi %v68, %v44 : i8
  %v73 = arith.cmpi sgt, %v72, %v6 : i8
  %v74 = arith.select %v73, %v72, %v6 : i8
  %v75 = arith.constant 5 : i8
  %v76 = arith.shli %v63, %v75 : i8
  %v77 = arith.andi %v64, %v57 : i8
  %v78 = arith.constant 2 : i8
  %v79 = arith.shli %v71, %v78 : i8
  %v80 = arith.muli %v77, %v20 : i8
  %v81 = arith.muli %v71, %v49 : i8
  %v82 = arith.xori %v79, %v50 : i8
  %v83 = arith.ori %v76, %v27 : i8
  hw.output %v83, %v82 : i8, i8
}

hw.module @Leaf15(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1 = arith.andi %c, %a : i8
  %v2 = arith.andi %b, %c : i8
  %v3 = arith.constant 3 : i8
  %v4 = arith.shrsi %b, %v3 : i8
  %v5 = arith.ori %a, %b : i8
  %v6 = arith.muli %v4, %a : i8
  %v7 = arith.constant 6 : i8
  %v8 = arith.shrsi %b, %v7 : i8
  %v9 = arith.constant 4 : i8
  %v10 = arith.shli %v1, %v9 : i8
  %v11 = arith.muli %v4, %v8 : i8
  %v12 = arith.cmpi sgt, %b, %v10 : i8
  %v13 = arith.select %v12, %b, %v10 : i8
  %v14 = arith.subi %v13, %v8 : i8
  %v15 = arith.xori %c, %v10 : i8
  %v16 = arith.extui %v6 : i8 to i16
  %v17 = arith.muli %v16, %v16 : i16
  %v18 = arith.trunci %v17 : i16 to i8
  %v19 = arith.subi %v1, %v13 : i8
  %v20 = arith.subi %v10, %v6 : i8
  %v21 = arith.cmpi ugt, %v15, %v15 : i8
  %v22 = arith.select %v21, %v15, %v15 : i8
  %v23 = arith.subi %v10, %a : i8
  %v24 = hw.wire %v19 {inner_sym = "w16"} : i8
  %v25 = arith.constant 7 : i8
  %v26 = arith.shli %v20, %v25 : i8
  %v27 = arith.muli %v15, %v6 : i8
  %v28 = arith.addi %v27, %v2 : i8
  %v29 = arith.ori %v22, %v13 : i8
  %v30 = arith.extui %v26 : i8 to i16
  %v31 = arith.muli %v30, %v30 : i16
  %v32 = arith.trunci %v31 : i16 to i8
  %v33 = arith.extui %v26 : i8 to i16
  %v34 = arith.muli %v33, %v33 : i16
  %v35 = arith.trunci %v34 : i16 to i8
  %v36 = arith.cmpi slt, %v24, %v10 : i8
  %v37 = arith.select %v36, %v24, %v10 : i8
  %v38 = arith.constant 3 : i8
  %v39 = arith.shrui %v37, %v38 : i8
  %v40 = arith.ori %v37, %v1 : i8
  %v41 = hw.wire %v39 {inner_sym = "w26"} : i8
  %v42 = arith.cmpi ne, %v32, %c : i8
  %v43 = arith.select %v42, %v32, %c : i8
  %v44 = arith.andi %v24, %v6 : i8
  %v45 = arith.extui %v29 : i8 to i16
  %v46 = arith.muli %v45, %v45 : i16
  %v47 = arith.trunci %v46 : i16 to i8
  %v48 = arith.andi %v35, %v23 : i8
  %v49 = arith.subi %v43, %v47 : i8
  %v50 = arith.constant 6 : i8
  %v51 = arith.shli %v41, %v50 : i8
  %v52 = arith.subi %v40, %v40 : i8
  %v53 = arith.cmpi ugt, %v44, %v13 : i8
  %v54 = arith.select %v53, %v44, %v13 : i8
  %v55 = arith.extui %v47 : i8 to i16
  %v56 = arith.muli %v55, %v55 : i16
  %v57 = arith.trunci %v56 : i16 to i8
  %v58 = arith.cmpi ne, %v57, %v41 : i8
  %v59 = arith.select %v58, %v57, %v41 : i8
  %v60 = arith.muli %v51, %a : i8
  %v61 = arith.addi %v52, %v28 : i8
  %v62 = arith.constant 2 : i8
  %v63 = arith.shrsi %v61, %v62 : i8
  %v64 = arith.addi %v49, %v37 : i8
  %v65 = hw.wire %v49 {inner_sym = "w41"} : i8
  %v66 = arith.subi %v57, %v48 : i8
  %v67 = arith.cmpi ne, %v63, %v66 : i8
  %v68 = arith.select %v67, %v63, %v66 : i8
  %v69 = arith.ori %v57, %v47 : i8
  %v70 = arith.extui %v64 : i8 to i16
  %v71 = arith.muli %v70, %v70 : i16
  %v72 = arith.trunci %v71 : i16 to i8
  %v73 = arith.extui %v61 : i8 to i16
  %v74 = arith.muli %v73, %v73 : i16
  %v75 = arith.trunci %v74 : i16 to i8
  %v76 = arith.andi %v75, %v40 : i8
  %v77 = hw.wire %v75 {inner_sym = "w48"} : i8
  %v78 = arith.subi %v77, %v29 : i8
  %v79 = arith.cmpi sgt, %v66, %v15 : i8
  %v80 = arith.select %v79, %v66, %v15 : i8
  %v81 = arith.constant 3 : i8
  %v82 = arith.shrsi %v75, %v81 : i8
  %v83 = arith.constant 7 : i8
  %v84 = arith.shrui %v69, %v83 : i8
  %v85 = arith.xori %v75, %v40 : i8
  %v86 = arith.constant 7 : i8
  %v87 = arith.shli %v75, %v86 : i8
  %v88 = arith.subi %v77, %v19 : i8
  %v89 = arith.subi %v88, %v85 : i8
  %v90 = arith.andi %v72, %v64 : i8
  %v91 = arith.addi %v77, %v2 : i8
  %v92 = arith.andi %v89, %v68 : i8
  %v93 = arith.cmpi ugt, %v82, %v23 : i8
  %v94 = arith.select %v93, %v82, %v23 : i8
  %v95 = arith.subi %v78, %v52 : i8
  %v96 = arith.xori %v89, %v52 : i8
  %v97 = arith.constant 5 : i8
  %v98 = arith.shli %v96, %v97 : i8
  %v99 = arith.constant 1 : i8
  %v100 = arith.shli %v96, %v99 : i8
  %v101 = arith.addi %v92, %v18 : i8
  %v102 = arith.addi %v92, %v59 : i8
  %v103 = hw.wire %v92 {inner_sym = "w67"} : i8
  %v104 = arith.muli %v94, %v39 : i8
  %v105 = hw.wire %v95 {inner_sym = "w69"} : i8
  %v106 = arith.extui %v102 : i8 to i16
  %v107 = arith.muli %v106, %v106 : i16
  %v108 = arith.trunci %v107 : i16 to i8
  %v109 = arith.constant 2 : i8
  %v110 = arith.shli %v94, %v109 : i8
  %v111 = arith.subi %v101, %v90 : i8
  %v112 = arith.ori %v101, %c : i8
  %v113 = arith.constant 4 : i8
  %v114 = arith.shrsi %v110, %v113 : i8
  %v115 = arith.cmpi sgt, %v98, %v96 : i8
  %v116 = arith.select %v115, %v98, %v96 : i8
  %v117 = arith.addi %v112, %v105 : i8
  %v118 = arith.cmpi ne, %v102, %v94 : i8
  %v119 = arith.select %v118, %v102, %v94 : i8
  %v120 = arith.andi %v102, %v78 : i8
  %v121 = arith.extui %v111 : i8 to i16
  %v122 = arith.muli %v121, %v121 : i16
  %v123 = arith.trunci %v122 : i16 to i8
  %v124 = hw.wire %v108 {inner_sym = "w80"} : i8
  %v125 = arith.ori %v116, %v119 : i8
  %v126 = arith.ori %v119, %v103 : i8
  hw.output %v126, %v125 : i8, i8
}

hw.module @Core0(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf6(%b, %b, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.ori %a, %b : i8
  %v4 = arith.subi %c, %b : i8
  %v5 = arith.addi %v1, %v4 : i8
  %v6 = arith.ori %v1, %v2 : i8
  %v7, %v8 = hw.instance "u1" @Leaf0(%b, %v5, %v5) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v9 = arith.ori %v6, %v3 : i8
  %v10 = arith.andi %v9, %v6 : i8
  %v11 = arith.subi %v6, %v8 : i8
  %v12 = arith.muli %v6, %c : i8
  %v13 = arith.xori %v8, %v8 : i8
  %v14, %v15 = hw.instance "u2" @Leaf4(%v2, %v4, %v2) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v16 = arith.addi %v13, %v2 : i8
  %v17 = arith.ori %v14, %v14 : i8
  %v18 = arith.ori %v15, %v10 : i8
  %v19, %v20 = hw.instance "u3" @Leaf1(%v18, %v11, %v15) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v21 = arith.andi %v18, %v6 : i8
  %v22 = arith.xori %v17, %v19 : i8
  %v23 = arith.addi %v18, %v10 : i8
  %v24 = arith.subi %v20, %v17 : i8
  %v25 = arith.subi %v22, %v4 : i8
  %v26, %v27 = hw.instance "u4" @Leaf13(%v10, %v12, %v18) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v28 = arith.subi %v24, %v20 : i8
  %v29 = arith.muli %v28, %v2 : i8
  hw.output %v29, %v28 : i8, i8
}

hw.module @Core1(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf15(%c, %c, %b) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.addi %a, %a : i8
  %v4 = arith.addi %v3, %a : i8
  %v5, %v6 = hw.instance "u1" @Leaf9(%v4, %b, %v2) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v7 = arith.andi %v1, %v1 : i8
  %v8 = arith.xori %v4, %v2 : i8
  %v9 = arith.xori %v5, %v1 : i8
  %v10 = arith.addi %v5, %v4 : i8
  %v11, %v12 = hw.instance "u2" @Leaf7(%v3, %b, %v4) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v13 = arith.addi %v9, %v6 : i8
  %v14 = arith.subi %v8, %b : i8
  %v15 = arith.subi %v12, %v4 : i8
  %v16 = arith.andi %v10, %v3 : i8
  %v17 = arith.muli %v15, %a : i8
  %v18, %v19 = hw.instance "u3" @Leaf13(%v17, %v7, %v7) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v20 = arith.addi %v17, %b : i8
  %v21 = arith.addi %v17, %v3 : i8
  %v22 = arith.addi %v20, %v8 : i8
  %v23, %v24 = hw.instance "u4" @Leaf10(%v2, %v6, %v1) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v25 = arith.xori %v21, %v23 : i8
  %v26 = arith.andi %v24, %v13 : i8
  %v27 = arith.subi %v22, %c : i8
  hw.output %v27, %v26 : i8, i8
}

hw.module @Core2(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf4(%a, %a, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.addi %b, %c : i8
  %v4 = arith.subi %a, %c : i8
  %v5 = arith.muli %v2, %v4 : i8
  %v6 = arith.muli %v4, %c : i8
  %v7, %v8 = hw.instance "u1" @Leaf3(%c, %v2, %v6) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v9 = arith.addi %v5, %v6 : i8
  %v10 = arith.andi %v5, %v5 : i8
  %v11, %v12 = hw.instance "u2" @Leaf10(%v8, %v10, %b) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v13 = arith.xori %v10, %v5 : i8
  %v14 = arith.xori %v8, %v7 : i8
  %v15, %v16 = hw.instance "u3" @Leaf2(%v13, %v13, %v9) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v17 = arith.ori %v12, %v13 : i8
  %v18 = arith.xori %v13, %v14 : i8
  %v19 = arith.subi %v17, %v18 : i8
  %v20, %v21 = hw.instance "u4" @Leaf0(%v2, %v11, %v4) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v22 = arith.addi %v19, %v5 : i8
  %v23 = arith.muli %v18, %v1 : i8
  %v24 = arith.addi %v18, %v20 : i8
  %v25 = arith.muli %v20, %v11 : i8
  hw.output %v25, %v24 : i8, i8
}

hw.module @Core3(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf7(%a, %c, %b) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.andi %v2, %a : i8
  %v4 = arith.addi %b, %c : i8
  %v5 = arith.xori %b, %v4 : i8
  %v6, %v7 = hw.instance "u1" @Leaf12(%v1, %v1, %v4) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v8 = arith.xori %v4, %v2 : i8
  %v9 = arith.addi %v5, %v1 : i8
  %v10 = arith.ori %v9, %v1 : i8
  %v11, %v12 = hw.instance "u2" @Leaf6(%v2, %v2, %c) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v13 = arith.xori %v7, %v3 : i8
  %v14 = arith.andi %v9, %v10 : i8
  %v15, %v16 = hw.instance "u3" @Leaf13(%v12, %v1, %v5) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v17 = arith.subi %v11, %c : i8
  %v18 = arith.andi %v13, %v4 : i8
  %v19 = arith.andi %v14, %v10 : i8
  %v20 = arith.addi %v18, %v9 : i8
  %v21, %v22 = hw.instance "u4" @Leaf15(%b, %v15, %v12) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v23 = arith.muli %v19, %v20 : i8
  %v24 = arith.muli %v23, %v23 : i8
  %v25 = arith.addi %v21, %a : i8
  %v26 = arith.muli %v23, %v7 : i8
  %v27, %v28 = hw.instance "u5" @Leaf11(%b, %v19, %v24) {inner_sym = "u5"} : (i8, i8, i8) -> (i8, i8)
  %v29 = arith.andi %v25, %b : i8
  %v30 = arith.xori %v26, %v25 : i8
  %v31 = arith.subi %v28, %v30 : i8
  %v32 = arith.addi %v27, %v30 : i8
  %v33 = arith.subi %v30, %v14 : i8
  hw.output %v33, %v32 : i8, i8
}

hw.module @Core4(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf5(%c, %c, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.xori %c, %b : i8
  %v4 = arith.subi %c, %v2 : i8
  %v5, %v6 = hw.instance "u1" @Leaf12(%v1, %v4, %v1) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v7 = arith.ori %v2, %v2 : i8
  %v8 = arith.andi %v3, %c : i8
  %v9, %v10 = hw.instance "u2" @Leaf9(%a, %v5, %v6) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v11 = arith.addi %v9, %v9 : i8
  %v12 = arith.xori %v9, %b : i8
  %v13 = arith.andi %v12, %v2 : i8
  %v14 = arith.xori %v11, %v1 : i8
  %v15 = arith.andi %v13, %v11 : i8
  %v16, %v17 = hw.instance "u3" @Leaf1(%a, %v6, %b) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v18 = arith.ori %v14, %v8 : i8
  %v19 = arith.ori %v13, %v2 : i8
  %v20 = arith.muli %v14, %v4 : i8
  %v21 = arith.subi %v20, %v1 : i8
  %v22, %v23 = hw.instance "u4" @Leaf3(%v7, %v21, %v11) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v24 = arith.andi %v18, %v14 : i8
  %v25 = arith.andi %v23, %c : i8
  %v26 = arith.subi %v22, %v18 : i8
  hw.output %v26, %v25 : i8, i8
}

hw.module @Core5(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf7(%c, %a, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.ori %b, %v2 : i8
  %v4 = arith.andi %v3, %c : i8
  %v5, %v6 = hw.instance "u1" @Leaf13(%v2, %b, %v4) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v7 = arith.andi %v6, %c : i8
  %v8 = arith.muli %v2, %b : i8
  %v9 = arith.xori %v8, %v2 : i8
  %v10, %v11 = hw.instance "u2" @Leaf5(%v2, %v9, %v3) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v12 = arith.andi %v8, %v4 : i8
  %v13 = arith.muli %v10, %v5 : i8
  %v14 = arith.subi %v10, %v11 : i8
  %v15 = arith.muli %v10, %v13 : i8
  %v16, %v17 = hw.instance "u3" @Leaf9(%v6, %v11, %v13) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v18 = arith.andi %v14, %v14 : i8
  %v19 = arith.subi %v15, %v13 : i8
  %v20, %v21 = hw.instance "u4" @Leaf6(%v12, %v2, %v18) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v22 = arith.muli %v17, %v5 : i8
  %v23 = arith.ori %v17, %v19 : i8
  %v24 = arith.muli %v22, %v16 : i8
  %v25 = arith.andi %v20, %v23 : i8
  %v26 = arith.muli %v25, %v11 : i8
  hw.output %v26, %v25 : i8, i8
}

hw.module @Core6(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf10(%b, %c, %b) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.muli %a, %v1 : i8
  %v4 = arith.subi %v1, %v2 : i8
  %v5 = arith.subi %v1, %b : i8
  %v6 = arith.addi %v5, %v4 : i8
  %v7 = arith.subi %v1, %v3 : i8
  %v8, %v9 = hw.instance "u1" @Leaf3(%v5, %v6, %v5) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v10 = arith.addi %v7, %c : i8
  %v11 = arith.andi %v6, %v9 : i8
  %v12 = arith.xori %v8, %v8 : i8
  %v13, %v14 = hw.instance "u2" @Leaf4(%v2, %v5, %v2) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v15 = arith.subi %v12, %c : i8
  %v16 = arith.andi %v10, %v8 : i8
  %v17, %v18 = hw.instance "u3" @Leaf9(%v7, %v5, %v7) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v19 = arith.muli %v15, %v12 : i8
  %v20 = arith.addi %v19, %v6 : i8
  %v21 = arith.addi %v20, %v9 : i8
  %v22 = arith.xori %v18, %v4 : i8
  %v23 = arith.ori %v21, %v1 : i8
  %v24, %v25 = hw.instance "u4" @Leaf0(%v21, %v6, %a) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v26 = arith.andi %v22, %v1 : i8
  %v27 = arith.ori %v24, %v7 : i8
  %v28 = arith.subi %v24, %v9 : i8
  %v29 = arith.addi %v26, %b : i8
  hw.output %v29, %v28 : i8, i8
}

hw.module @Core7(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Leaf5(%a, %b, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.xori %c, %b : i8
  %v4 = arith.subi %v3, %v3 : i8
  %v5 = arith.ori %v3, %a : i8
  %v6 = arith.xori %v3, %v2 : i8
  %v7, %v8 = hw.instance "u1" @Leaf6(%v5, %v5, %v5) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v9 = arith.addi %v6, %v4 : i8
  %v10 = arith.addi %v5, %v3 : i8
  %v11 = arith.xori %v7, %b : i8
  %v12 = arith.xori %v9, %v6 : i8
  %v13, %v14 = hw.instance "u2" @Leaf0(%v9, %v5, %v3) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v15 = arith.muli %v10, %c : i8
  %v16 = arith.andi %v13, %v13 : i8
  %v17 = arith.ori %v13, %v12 : i8
  %v18, %v19 = hw.instance "u3" @Leaf14(%c, %v13, %v17) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v20 = arith.xori %v19, %v15 : i8
  %v21 = arith.ori %v15, %v20 : i8
  %v22 = arith.addi %v17, %v11 : i8
  %v23 = arith.andi %v22, %v2 : i8
  %v24, %v25 = hw.instance "u4" @Leaf7(%v1, %v11, %v21) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v26 = arith.ori %v21, %a : i8
  %v27 = arith.addi %v26, %v17 : i8
  %v28 = arith.xori %v22, %c : i8
  hw.output %v28, %v27 : i8, i8
}

hw.module @Cluster0(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Core5(%c, %c, %b) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.andi %v1, %a : i8
  %v4 = arith.muli %v3, %v1 : i8
  %v5 = arith.andi %v4, %v4 : i8
  %v6 = arith.ori %v3, %v4 : i8
  %v7 = arith.andi %v5, %c : i8
  %v8, %v9 = hw.instance "u1" @Core0(%v7, %v5, %v4) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v10 = arith.xori %v6, %v2 : i8
  %v11 = arith.xori %v6, %v2 : i8
  %v12, %v13 = hw.instance "u2" @Core7(%a, %b, %v10) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v14 = arith.addi %v13, %b : i8
  %v15 = arith.addi %v11, %v8 : i8
  %v16 = arith.andi %v11, %v11 : i8
  %v17, %v18 = hw.instance "u3" @Core4(%a, %v11, %v15) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v19 = arith.addi %v13, %v10 : i8
  %v20 = arith.subi %v14, %v2 : i8
  %v21 = arith.xori %v19, %v13 : i8
  %v22 = arith.subi %v19, %v8 : i8
  %v23 = arith.subi %v19, %v17 : i8
  hw.output %v23, %v22 : i8, i8
}

hw.module @Cluster1(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Core2(%c, %a, %c) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.andi %a, %b : i8
  %v4 = arith.muli %v2, %v1 : i8
  %v5 = arith.andi %v2, %v3 : i8
  %v6, %v7 = hw.instance "u1" @Core4(%a, %v4, %v1) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v8 = arith.addi %v4, %v7 : i8
  %v9 = arith.addi %v7, %v3 : i8
  %v10 = arith.andi %v8, %v1 : i8
  %v11 = arith.ori %v7, %c : i8
  %v12 = arith.ori %v9, %v7 : i8
  %v13, %v14 = hw.instance "u2" @Core1(%v3, %v2, %v12) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v15 = arith.xori %v14, %c : i8
  %v16 = arith.andi %v12, %v10 : i8
  %v17, %v18 = hw.instance "u3" @Core5(%v9, %v11, %v14) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v19 = arith.ori %v16, %v10 : i8
  %v20 = arith.andi %v14, %b : i8
  %v21 = arith.addi %v17, %v5 : i8
  %v22 = arith.addi %v16, %v9 : i8
  %v23 = arith.xori %v22, %v3 : i8
  %v24, %v25 = hw.instance "u4" @Core3(%v13, %v1, %v5) {inner_sym = "u4"} : (i8, i8, i8) -> (i8, i8)
  %v26 = arith.addi %v23, %v21 : i8
  %v27 = arith.muli %v22, %v18 : i8
  %v28 = arith.xori %v25, %v26 : i8
  hw.output %v28, %v27 : i8, i8
}

hw.module @Cluster2(%a: i8, %b: i8, %c: i8) -> (i8, i8) {
  %v1, %v2 = hw.instance "u0" @Core5(%b, %c, %b) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.subi %v2, %c : i8
  %v4 = arith.andi %a, %c : i8
  %v5 = arith.subi %c, %b : i8
  %v6 = arith.addi %v1, %v2 : i8
  %v7 = arith.andi %v3, %c : i8
  %v8, %v9 = hw.instance "u1" @Core1(%v7, %v2, %c) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v10 = arith.addi %v7, %v8 : i8
  %v11 = arith.muli %v7, %v7 : i8
  %v12 = arith.ori %v7, %a : i8
  %v13 = arith.andi %v11, %c : i8
  %v14 = arith.muli %v12, %v2 : i8
  %v15, %v16 = hw.instance "u2" @Core6(%v10, %v2, %v8) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v17 = arith.subi %v13, %a : i8
  %v18 = arith.subi %v13, %v6 : i8
  %v19 = arith.addi %v18, %a : i8
  %v20 = arith.andi %v19, %b : i8
  %v21, %v22 = hw.instance "u3" @Core0(%v7, %v5, %v14) {inner_sym = "u3"} : (i8, i8, i8) -> (i8, i8)
  %v23 = arith.ori %v22, %c : i8
  %v24 = arith.subi %v19, %v4 : i8
  hw.output %v24, %v23 : i8, i8
}

hw.module @Top(%a: i8, %b: i8, %c: i8) -> (i8, i8) attributes {probes = [#hw.innerNameRef<@Leaf1::@w43>, #hw.innerNameRef<@Leaf5::@w38>, #hw.innerNameRef<@Leaf9::@w7>, #hw.innerNameRef<@Leaf13::@w3>, #hw.innerNameRef<@Cluster1::@u0>]} {
  %v1, %v2 = hw.instance "u0" @Cluster0(%a, %b, %a) {inner_sym = "u0"} : (i8, i8, i8) -> (i8, i8)
  %v3 = arith.addi %v1, %c : i8
  %v4 = arith.ori %v1, %v2 : i8
  %v5 = arith.muli %v1, %v3 : i8
  %v6, %v7 = hw.instance "u1" @Cluster1(%c, %a, %v1) {inner_sym = "u1"} : (i8, i8, i8) -> (i8, i8)
  %v8 = arith.subi %v5, %v5 : i8
  %v9 = arith.addi %v7, %v3 : i8
  %v10, %v11 = hw.instance "u2" @Cluster2(%v8, %v2, %c) {inner_sym = "u2"} : (i8, i8, i8) -> (i8, i8)
  %v12 = arith.muli %v11, %v4 : i8
  %v13 = arith.addi %v7, %a : i8
  %v14 = arith.addi %v10, %v3 : i8
  %v15 = arith.addi %v11, %v3 : i8
  hw.output %v15, %v14 : i8, i8
}
